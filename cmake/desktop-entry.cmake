# Run at install time: the desktop entry with this install's program in its
# Exec line by full path, so that a file manager reaches it whatever the
# PATH holds (a fresh ~/.local/bin is on it only from the next login).
# Expects ZANDREL_DESKTOP_SOURCE, ZANDREL_DESKTOP_STAGED and ZANDREL_PROGRAM,
# whose file name is the command of the source's Exec line.

set(program "${CMAKE_INSTALL_PREFIX}/${ZANDREL_PROGRAM}")
# A path of plain characters goes as it is: xdg-open of xdg-utils 1.1.3
# (Debian 12) takes a quoted one with its quotes. The others are quoted:
# inside the double quotes of an Exec argument \ " ` $ take a backslash;
# then every backslash is doubled, as in any string of the entry. % is
# doubled either way, as it would start a field code.
if(program MATCHES "[] \t\n\"'\\><~|&;$*?#()`[]")
  string(REPLACE "\\" "\\\\" program "${program}")
  string(REPLACE "\"" "\\\"" program "${program}")
  string(REPLACE "`" "\\`" program "${program}")
  string(REPLACE "$" "\\$" program "${program}")
  string(REPLACE "\\" "\\\\" program "${program}")
  set(program "\"${program}\"")
endif()
string(REPLACE "%" "%%" program "${program}")

get_filename_component(command "${ZANDREL_PROGRAM}" NAME)
file(READ "${ZANDREL_DESKTOP_SOURCE}" entry)
string(REGEX MATCH "\nExec=${command}( %f)?\n" line "${entry}")
if(line STREQUAL "")
  message(FATAL_ERROR "${ZANDREL_DESKTOP_SOURCE}: no line Exec=${command}")
endif()
string(REPLACE "${line}" "\nExec=${program}${CMAKE_MATCH_1}\n" staged "${entry}")
# Staged under a name of this install's own: installs and packages made
# from one build folder at the same time each write their own.
string(RANDOM LENGTH 12 unique)
set(staged_file "${ZANDREL_DESKTOP_STAGED}.${unique}")
get_filename_component(folder "${ZANDREL_DESKTOP_STAGED}" DIRECTORY)
get_filename_component(name "${ZANDREL_DESKTOP_STAGED}" NAME)
file(MAKE_DIRECTORY "${folder}")
file(WRITE "${staged_file}" "${staged}")
# file(INSTALL) puts DESTDIR before an absolute destination itself.
file(INSTALL "${staged_file}" DESTINATION "${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications"
     RENAME "${name}")
file(REMOVE "${staged_file}")
