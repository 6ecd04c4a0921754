# Tells the desktop of the replay type, the desktop entry and the icon under
# ZANDREL_DATA, with each tool that is there. The icon cache is kept only
# for a theme that has one (its index.theme), as the system's is.

find_program(update_mime update-mime-database)
find_program(update_desktop update-desktop-database)
find_program(update_icons gtk-update-icon-cache)
if(update_mime AND IS_DIRECTORY "${ZANDREL_DATA}/mime/packages")
  execute_process(COMMAND ${update_mime} "${ZANDREL_DATA}/mime")
endif()
if(update_desktop AND IS_DIRECTORY "${ZANDREL_DATA}/applications")
  execute_process(COMMAND ${update_desktop} "${ZANDREL_DATA}/applications")
endif()
if(update_icons AND EXISTS "${ZANDREL_DATA}/icons/hicolor/index.theme")
  execute_process(COMMAND ${update_icons} -q -f "${ZANDREL_DATA}/icons/hicolor")
endif()
