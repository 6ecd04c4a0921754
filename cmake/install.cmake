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

include(GNUInstallDirs)
set(ZANDREL_HOME ${CMAKE_INSTALL_LIBDIR}/zandrel)
install(TARGETS zandrel zandrel-setup RUNTIME DESTINATION ${ZANDREL_HOME})
# The paths file is the user's: an existing one is kept. file(INSTALL) puts
# DESTDIR before its destination itself; the other calls are given it.
install(CODE "
  set(paths \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ZANDREL_HOME}/wot_paths.ini\")
  if(NOT EXISTS \"\${paths}\")
    file(INSTALL \"${CMAKE_CURRENT_SOURCE_DIR}/data/wot_paths.ini\"
         DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${ZANDREL_HOME}\")
  endif()
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  foreach(program zandrel zandrel-setup)
    set(link \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\")
    file(CREATE_LINK \"../${ZANDREL_HOME}/\${program}\" \"\$ENV{DESTDIR}\${link}\" SYMBOLIC)
    # In the manifest, so that uninstall takes the links too.
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${link}\")
  endforeach()
")
install(CODE "
  set(ZANDREL_DESKTOP_SOURCE \"${CMAKE_CURRENT_SOURCE_DIR}/data/linux/zandrel.desktop\")
  set(ZANDREL_DESKTOP_STAGED \"${CMAKE_CURRENT_BINARY_DIR}/install/zandrel.desktop\")
  set(ZANDREL_PROGRAM \"${ZANDREL_HOME}/zandrel\")
  set(CMAKE_INSTALL_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
")
install(SCRIPT cmake/desktop-entry.cmake)
install(FILES data/linux/zandrel-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME zandrel.xml)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES data/linux/icons/zandrel-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME zandrel.png)
endforeach()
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

# Removes what the install put there, as its manifest lists it; the paths
# file, the player's, stays with its backup.
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DZANDREL_MANIFEST=${CMAKE_CURRENT_BINARY_DIR}/install_manifest.txt
          -DZANDREL_HOME=${ZANDREL_HOME} -DZANDREL_DATADIR=${CMAKE_INSTALL_DATADIR}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/uninstall.cmake
  VERBATIM)

# The Debian package: the same install under /usr. The desktop's triggers
# update its databases; wine runs the clients.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "Zandrel developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "World of Tanks and Mir Tankov replay launcher")
set(CPACK_PACKAGE_DESCRIPTION "Opens a replay (.wotreplay or .mtreplay) with the installed game
client whose version recorded it, started through Wine; zandrel-setup finds
the clients and makes replays open with the launcher.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS wine)
include(CPack)
