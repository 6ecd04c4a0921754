# Installation: on Windows a folder for a ZIP package; elsewhere the program
# in a folder of its own with the paths file beside it, a command on the PATH,
# a desktop entry, its icon and a MIME type for replays; an uninstall target
# and a Debian package.

if(WIN32)
  install(TARGETS zandrel zandrel-setup RUNTIME DESTINATION .)
  install(FILES data/wot_paths.ini DESTINATION .)
  install(FILES docs/windows-guide.txt DESTINATION . RENAME README.txt)
  # With CR LF, as Notepad shows it, like the README.
  configure_file(LICENSE ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt DESTINATION .)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME zandrel-${PROJECT_VERSION}-windows-${CMAKE_SYSTEM_PROCESSOR})
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  include(CPack)
  return()
endif()

install(TARGETS zandrel zandrel-setup RUNTIME DESTINATION ${ZANDREL_HOME})
# The paths file: beside the program, kept when there; for a system install a
# template, and the shared file under etc made from it once (see the script).
install(CODE "
  set(ZANDREL_SHIPPED \"${CMAKE_CURRENT_SOURCE_DIR}/data/wot_paths.ini\")
  set(ZANDREL_HOME \"${ZANDREL_HOME}\")
  set(ZANDREL_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
  set(ZANDREL_SHARED_FOLDER \"${ZANDREL_SHARED_FOLDER}\")
")
install(SCRIPT cmake/paths-file-install.cmake)
# file(INSTALL) puts DESTDIR before its destination itself; the other calls
# are given it.
install(CODE "
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  foreach(program zandrel zandrel-setup)
    set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\")
    file(CREATE_LINK \"../${ZANDREL_HOME}/\${program}\" \"\${link}\" SYMBOLIC)
    # In CMake's manifest too, with DESTDIR as its other files.
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${link}\")
  endforeach()
")
# The launcher's entry, which file managers offer for replays, and the
# set-up's, in the menu for a player without a terminal.
foreach(program zandrel zandrel-setup)
  install(CODE "
    set(ZANDREL_DESKTOP_SOURCE \"${CMAKE_CURRENT_SOURCE_DIR}/data/linux/${program}.desktop\")
    set(ZANDREL_DESKTOP_STAGED \"${CMAKE_CURRENT_BINARY_DIR}/install/${program}.desktop\")
    set(ZANDREL_PROGRAM \"${ZANDREL_HOME}/${program}\")
    set(CMAKE_INSTALL_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
  ")
  install(SCRIPT cmake/desktop-entry.cmake)
endforeach()
install(FILES data/linux/zandrel-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME zandrel.xml)
set(ZANDREL_ICON_SIZES 16 22 24 32 48 64 128 256)
foreach(size ${ZANDREL_ICON_SIZES})
  set(folder ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size})
  install(FILES data/linux/icons/zandrel-${size}.png DESTINATION ${folder}/apps
          RENAME zandrel.png)
  install(FILES data/linux/icons/application-x-wot-replay-${size}.png
          DESTINATION ${folder}/mimetypes RENAME application-x-wot-replay.png)
endforeach()
# The manual pages, in English, Russian and Ukrainian, with the project's version,
# compressed as every system keeps them.
set(ZANDREL_MAN_PAGES man1/zandrel.1.gz man1/zandrel-setup.1.gz
    ru/man1/zandrel.1.gz ru/man1/zandrel-setup.1.gz
    uk/man1/zandrel.1.gz uk/man1/zandrel-setup.1.gz)
find_program(GZIP gzip REQUIRED)
set(man_outputs)
foreach(page IN LISTS ZANDREL_MAN_PAGES)
  string(REGEX REPLACE "man1/(.*)\\.gz$" "\\1" source "${page}")
  set(configured ${CMAKE_CURRENT_BINARY_DIR}/man/${page})
  string(REGEX REPLACE "\\.gz$" "" configured "${configured}")
  configure_file(data/linux/man/${source} ${configured} @ONLY)
  add_custom_command(OUTPUT ${configured}.gz
    COMMAND ${GZIP} -9nkf ${configured}
    DEPENDS ${configured})
  list(APPEND man_outputs ${configured}.gz)
  get_filename_component(folder ${page} DIRECTORY)
  install(FILES ${configured}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${folder})
endforeach()
add_custom_target(man_pages ALL DEPENDS ${man_outputs})
# Completion of both programs' options and of replays, for bash, zsh and
# fish. Bash and fish look for a file named for the command: the set-up's
# is a link to the launcher's, which serves both.
install(FILES data/linux/completion/zandrel.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME zandrel)
install(FILES data/linux/completion/zandrel.fish
        DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)
install(CODE "
  foreach(link bash-completion/completions/zandrel-setup
               fish/vendor_completions.d/zandrel-setup.fish)
    set(path \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/\${link}\")
    string(REPLACE zandrel-setup zandrel target \"\${link}\")
    get_filename_component(target \"\${target}\" NAME)
    file(CREATE_LINK \"\${target}\" \"\${path}\" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${path}\")
  endforeach()
")
install(FILES data/linux/completion/zandrel.zsh
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/site-functions RENAME _zandrel)
# What software centres list.
set(ZANDREL_METAINFO ${CMAKE_CURRENT_BINARY_DIR}/org.zandrel.Zandrel.metainfo.xml)
configure_file(data/linux/metainfo/org.zandrel.Zandrel.metainfo.xml.in ${ZANDREL_METAINFO} @ONLY)
install(FILES ${ZANDREL_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)
# The desktop databases learn of the new type, entry and icon, unless this
# is a staged install (a package's own triggers do it then).
install(CODE "
  if(NOT \"\$ENV{DESTDIR}\")
    set(ZANDREL_DATA \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}\")
    include(\"${CMAKE_CURRENT_SOURCE_DIR}/cmake/desktop-databases.cmake\")
  endif()
")

# Every file of the install, relative to its prefix, and the folders of its
# own: what the uninstall target removes, as the last install in place
# records them (see install-record.cmake). The paths files are not among
# them.
set(ZANDREL_INSTALLED ${ZANDREL_HOME}/zandrel ${ZANDREL_HOME}/zandrel-setup
    ${CMAKE_INSTALL_BINDIR}/zandrel ${CMAKE_INSTALL_BINDIR}/zandrel-setup
    ${CMAKE_INSTALL_DATADIR}/applications/zandrel.desktop
    ${CMAKE_INSTALL_DATADIR}/applications/zandrel-setup.desktop
    ${CMAKE_INSTALL_DATADIR}/mime/packages/zandrel.xml
    ${CMAKE_INSTALL_DATADIR}/metainfo/org.zandrel.Zandrel.metainfo.xml
    ${CMAKE_INSTALL_DATADIR}/bash-completion/completions/zandrel
    ${CMAKE_INSTALL_DATADIR}/bash-completion/completions/zandrel-setup
    ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d/zandrel.fish
    ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d/zandrel-setup.fish
    ${CMAKE_INSTALL_DATADIR}/zsh/site-functions/_zandrel
    ${CMAKE_INSTALL_DOCDIR}/README.md ${CMAKE_INSTALL_DOCDIR}/copyright)
foreach(size ${ZANDREL_ICON_SIZES})
  list(APPEND ZANDREL_INSTALLED
       ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps/zandrel.png
       ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/mimetypes/application-x-wot-replay.png)
endforeach()
foreach(page IN LISTS ZANDREL_MAN_PAGES)
  list(APPEND ZANDREL_INSTALLED ${CMAKE_INSTALL_MANDIR}/${page})
endforeach()
set(ZANDREL_FOLDERS ${ZANDREL_HOME} ${CMAKE_INSTALL_DOCDIR} ${CMAKE_INSTALL_DATADIR}/zandrel)
set(ZANDREL_RECORD ${CMAKE_CURRENT_BINARY_DIR}/zandrel_installed.txt)
install(CODE "
  set(ZANDREL_RECORD \"${ZANDREL_RECORD}\")
  set(ZANDREL_INSTALLED \"${ZANDREL_INSTALLED}\")
  set(ZANDREL_TEMPLATE \"${CMAKE_INSTALL_DATADIR}/zandrel/wot_paths.ini\")
  set(ZANDREL_FOLDERS \"${ZANDREL_FOLDERS}\")
")
install(SCRIPT cmake/install-record.cmake)

# Removes what the last install in place put there, as it recorded it; the
# paths files, the player's and root's, stay with their backups. It also
# takes back what zandrel-setup --register set for the desktop entry in the
# mimeapps.list of whoever runs it.
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DZANDREL_RECORD=${ZANDREL_RECORD}
          -DZANDREL_DATADIR=${CMAKE_INSTALL_DATADIR}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/uninstall.cmake
  VERBATIM)

# The packages: the same install under /usr, its programs stripped. The
# Debian package's desktop triggers update its databases; wine runs the
# clients. The RPM package (cpack -G RPM) is described in rpm.cmake; the
# tarball is made by linux-tarball.cmake, the Arch package by
# packaging/arch/PKGBUILD.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_VENDOR "Zandrel developers")
set(CPACK_PACKAGE_CONTACT "Zandrel developers <developers@zandrel.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION "Opens a replay (.wotreplay or .mtreplay) with the installed game
client whose version recorded it, started through Wine; zandrel-setup finds
the clients and makes replays open with the launcher.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "wine, xdg-utils, zenity | kdialog")
# The shared paths file under /etc is the maintainer scripts': made once,
# kept on upgrade and remove, gone on purge.
set(ZANDREL_CONTROL "")
foreach(script preinst postinst postrm)
  configure_file(data/linux/debian/${script}.in ${CMAKE_CURRENT_BINARY_DIR}/debian/${script} @ONLY)
  list(APPEND ZANDREL_CONTROL ${CMAKE_CURRENT_BINARY_DIR}/debian/${script})
endforeach()
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${ZANDREL_CONTROL}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
# What Debian's policy asks of the package alone, added to its staging
# install: the changelog and lintian's overrides, with their reasons.
configure_file(data/linux/debian/changelog.in ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog @ONLY)
configure_file(cmake/cpack-options.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/cpack-options.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/cpack-options.cmake)
include(cmake/rpm.cmake)
include(CPack)

# The Linux download for any distribution (cmake --build build --target
# tarball): the static programs with all the rest and install.sh.
if(ZANDREL_STATIC AND NOT ZANDREL_SANITIZE)
  add_custom_target(tarball
    COMMAND ${CMAKE_COMMAND} -DZANDREL_BUILD=${CMAKE_CURRENT_BINARY_DIR}
            -DZANDREL_SOURCE=${CMAKE_CURRENT_SOURCE_DIR}
            -DZANDREL_NAME=zandrel-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/linux-tarball.cmake
    DEPENDS zandrel zandrel-setup man_pages
    VERBATIM)
endif()
