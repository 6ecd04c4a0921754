# Run last at install time: records what this install put where, for the
# uninstall target. The first line is the install's prefix, whatever bytes
# it holds; then each of its files, and each folder of its own ending with
# '/', relative to it. The paths files are in no record: they are the
# player's and root's. A staged install (DESTDIR, as for a package) keeps the
# record of the last install in place: its files are the package's.
# Expects ZANDREL_RECORD, ZANDREL_INSTALLED, ZANDREL_TEMPLATE, ZANDREL_FOLDERS.

if(NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()
set(record "${CMAKE_INSTALL_PREFIX}\n")
foreach(file IN LISTS ZANDREL_INSTALLED)
  string(APPEND record "${file}\n")
endforeach()
if(CMAKE_INSTALL_PREFIX MATCHES "(^|/)usr/*$")
  string(APPEND record "${ZANDREL_TEMPLATE}\n")
endif()
foreach(folder IN LISTS ZANDREL_FOLDERS)
  string(APPEND record "${folder}/\n")
endforeach()
file(WRITE "${ZANDREL_RECORD}" "${record}")
