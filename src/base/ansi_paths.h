#pragma once

// Windows paths the system gives in wide form, made fit for the ANSI file
// functions: the rules, without the system calls (platform/paths_win32.cpp
// makes those).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

// The longest path the ANSI file functions take: MAX_PATH less the closing
// zero.
inline constexpr std::size_t MaxAnsiPath = 259;

// A path spelt in the ANSI code page; Exact when the code page spells every
// character (the text then converts back to the same wide path).
struct AnsiForm {
  std::string Text;
  bool Exact = false;
};

// True when the form is exact and, with Room more characters appended (a
// file name in a folder), within MaxAnsiPath.
bool ServesAnsiPath(const AnsiForm &Form, std::size_t Room);

// The spellings of a path to try, most readable first, given its long and
// short forms (which name the same entry, one name for one name): the long
// names the code page spells (Spelt says which) with short ones for the
// rest; then short folders with the file's own long name; then the short
// form itself, always last. So a replay keeps its extension and folders
// their names where they can. When the names do not pair up, the short form
// alone.
std::vector<std::wstring> ShortPathCandidates(std::wstring_view Long, std::wstring_view Short,
                                              bool (*Spelt)(std::wstring_view Name));

enum class AnsiPathChoice { Given, Short, Absent, Copy, NotInCodePage, TooLong };

// What the path is: a replay may be read from a copy under a name the code
// page spells (see replay_copies.h); the program's own path and the
// temporary folder may not.
enum class PathUse { Replay, Other };

// Which spelling to use, of those that serve: the given path first, then
// its short 8.3 form (nullopt when the system has
// none; with 8.3 names off it is the long path again). Otherwise an absent
// file is Absent (the caller goes on, and finds no file), and an existing
// one could not be used: TooLong when some form spells it, else, for lack
// of letters, a Copy for a replay and NotInCodePage for any other path.
AnsiPathChoice ChooseAnsiPath(const AnsiForm &Given, const std::optional<AnsiForm> &Short,
                              bool Exists, std::size_t Room, PathUse Use);

// A full path in the form that lifts MAX_PATH from the wide file functions:
// C:\a becomes \\?\C:\a and \\server\share\a becomes \\?\UNC\server\share\a;
// a path with such a prefix already, or a device path (\\.\), is kept.
std::wstring ExtendedLengthPath(std::wstring_view FullPath);

// The reverse, for a drive or UNC path; anything else is kept.
std::wstring WithoutExtendedPrefix(std::wstring_view Path);

} // namespace zandrel
