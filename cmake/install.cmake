# Installation: on Windows a folder for a ZIP package; elsewhere the program
# in a folder of its own with the paths file beside it, a command on the PATH,
# a desktop entry and a MIME type for replays.

if(WIN32)
  install(TARGETS zandrel zandrel-setup RUNTIME DESTINATION .)
  install(FILES data/wot_paths.ini DESTINATION .)
  install(FILES docs/windows-guide.txt DESTINATION . RENAME README.txt)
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
    file(CREATE_LINK \"../${ZANDREL_HOME}/\${program}\"
         \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\" SYMBOLIC)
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
# The desktop databases learn of the new type and entry, unless this is a
# staged install or the tools are missing.
install(CODE "
  if(NOT \"\$ENV{DESTDIR}\")
    find_program(update_mime update-mime-database)
    find_program(update_desktop update-desktop-database)
    if(update_mime)
      execute_process(COMMAND \${update_mime} \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/mime\")
    endif()
    if(update_desktop)
      execute_process(COMMAND \${update_desktop} \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
    endif()
  endif()
")
