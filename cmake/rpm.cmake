# The RPM package (cpack -G RPM), for Fedora and its kin: the same install
# under /usr, owning its own files and folders alone (the system's, as
# /usr/share/applications, are the filesystem package's), and the shared
# paths file under /etc as a configuration file an upgrade never replaces.
# Expects ZANDREL_INSTALLED and ZANDREL_FOLDERS (install.cmake).

set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_LICENSE MIT)
set(CPACK_RPM_PACKAGE_GROUP "Amusements/Games")
set(CPACK_RPM_PACKAGE_URL "${PROJECT_HOMEPAGE_URL}")
set(CPACK_RPM_PACKAGE_SUMMARY "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}")
set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_RPM_PACKAGE_SUGGESTS "wine, xdg-utils, zenity")
set(CPACK_RPM_SPEC_MORE_DEFINE "%define packager ${CPACK_PACKAGE_CONTACT}")
set(CPACK_RPM_CHANGELOG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/data/linux/rpm/changelog)

set(others "")
foreach(file IN LISTS ZANDREL_INSTALLED)
  get_filename_component(folder "${file}" DIRECTORY)
  while(NOT folder STREQUAL "" AND NOT folder IN_LIST ZANDREL_FOLDERS)
    list(APPEND others "/usr/${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES others)
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION ${others})
set(CPACK_RPM_USER_FILELIST "%config(noreplace) /${ZANDREL_SHARED_FOLDER}/wot_paths.ini")
