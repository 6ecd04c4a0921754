# Run at install time: where the paths file goes. A system install (a
# prefix named usr: /usr, or /usr under a chroot's or a package's root) gets
# the shipped file as a template under <prefix>/<datadir>/zandrel; the file
# its players share, which root fills, is <root>/etc/zandrel/wot_paths.ini,
# made from the template when missing and never replaced (for the package
# its maintainer scripts do it, so nothing is made in a staged install).
# Any other install has the paths file beside the program, kept when there.
# Expects ZANDREL_SHIPPED, ZANDREL_HOME, ZANDREL_DATADIR, ZANDREL_SHARED_FOLDER.

set(prefix "${CMAKE_INSTALL_PREFIX}")
if(prefix MATCHES "\n")
  message(FATAL_ERROR "A prefix with a line break cannot be uninstalled: ${prefix}")
endif()
if(prefix MATCHES "(^|/)usr/*$")
  # file(INSTALL) puts DESTDIR before its destination itself.
  file(INSTALL "${ZANDREL_SHIPPED}" DESTINATION "${prefix}/${ZANDREL_DATADIR}/zandrel")
  string(REGEX REPLACE "usr/*$" "" root "${prefix}")
  set(shared "${root}${ZANDREL_SHARED_FOLDER}/wot_paths.ini")
  if("$ENV{DESTDIR}" STREQUAL "" AND NOT EXISTS "${shared}" AND NOT IS_SYMLINK "${shared}")
    message(STATUS "Making the shared paths file: ${shared}")
    file(MAKE_DIRECTORY "${root}${ZANDREL_SHARED_FOLDER}")
    file(COPY "${ZANDREL_SHIPPED}" DESTINATION "${root}${ZANDREL_SHARED_FOLDER}")
  endif()
else()
  set(paths "$ENV{DESTDIR}${prefix}/${ZANDREL_HOME}/wot_paths.ini")
  if(NOT EXISTS "${paths}")
    file(INSTALL "${ZANDREL_SHIPPED}" DESTINATION "${prefix}/${ZANDREL_HOME}")
  endif()
endif()
