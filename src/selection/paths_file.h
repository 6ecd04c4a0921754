#pragma once

// The paths file wot_paths.ini: which client executable plays which replays.
// Version rows "<client version>=<path>" are found by the text before the
// line's first '=', compared ignoring case and untrimmed. Date rows
// "YYYYMMDDHH=<path>" (white space allowed before the key and before '=')
// are exclusive upper bounds: the first one in file order whose key lies
// after the battle serves it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

inline constexpr const char *WotPathsFilename = "wot_paths.ini";

// Far above any real paths file (the shipped one is 12 KB, one of 100,000
// rows about 6 MB): a larger one, or one without end, is refused.
inline constexpr std::size_t MaxPathsFileSize = 64 * 1024 * 1024;

// The file's lines, one at a time: ends at CR LF, LF or CR (LF CR is two
// ends), no empty line for a final end, nothing from the first zero byte on,
// and a leading UTF-8 mark is no part of the first line.
class LineReader {
public:
  explicit LineReader(std::string_view Text);
  // The next line, without its end; nullopt after the last.
  std::optional<std::string_view> Next();

private:
  std::string_view Rest;
};

// Every line as LineReader gives them.
std::vector<std::string_view> SplitLines(std::string_view Text);

// A line read as a row: the text before its first '=' and the text after
// it, both as they stand; nullopt for a line without '='.
struct PathsRow {
  std::string_view Name;
  std::string_view Value;
};
std::optional<PathsRow> SplitRow(std::string_view Line);

using SameNameFunction = bool(std::string_view, std::string_view);

// The executable for a client version, else for a battle stamp; untrimmed,
// empty when no row fits. An empty version goes straight to the date rows;
// an empty stamp takes the first date row. VersionLine, when given, gets the
// number (from 1, as LineReader counts) of the version row that decided, or
// 0 when the date rows did.
std::string ChooseClient(std::string_view PathsText, std::string_view DatStr,
                         std::string_view XmlVer, SameNameFunction *SameName,
                         std::size_t *VersionLine = nullptr);

// The rows after line AfterLine whose name is XmlVer, each with its line
// number: rows of a version whose earlier row decides, which never do.
struct NumberedRow {
  std::size_t Line;
  std::string_view Name;
};
std::vector<NumberedRow> LaterRowsNamed(std::string_view PathsText, std::size_t AfterLine,
                                        std::string_view XmlVer, SameNameFunction *SameName);

// The directory of the running program, ending with a path separator.
std::string GetCurrApplicationPath();

// Where a player keeps a paths file of their own, for an install they cannot
// write: on Linux $XDG_CONFIG_HOME/zandrel/wot_paths.ini, else
// ~/.config/zandrel/wot_paths.ini; nullopt on Windows and without either.
std::optional<std::string> PlayersPathsPath();

// The paths file a system install shares among its players, which root
// fills: for a program in <root>/usr/lib/zandrel/ (ProgramFolder, ending
// with '/'), <root>/etc/zandrel/wot_paths.ini, <root> being empty on the
// system itself (the Debian package), or the folder of a chroot or of
// dpkg --root; nullopt for a program in any other folder.
std::optional<std::string> SharedPathsPath(std::string_view ProgramFolder);

// The install's paths file: the shared one of a system install (Linux),
// else wot_paths.ini beside the program.
std::string InstallsPathsPath();

// The full path of the paths file the launcher reads: the player's own
// when there is one, else the install's.
std::string WotPathsPath();

// The whole text of a paths file as its bytes, read while others may read
// it but not change it. Raises the open error when it is missing or locked,
// FileTooLarge with its full path when it holds more than MaxPathsFileSize.
std::string ReadPathsFile(const std::string &Path);

// Chooses from the text of wot_paths.ini as ChooseClient does, with the
// system's case-insensitive comparison.
std::string GetBestWotEXE(std::string_view PathsText, const std::string &DatStr,
                          const std::string &XmlVer, std::size_t *VersionLine = nullptr);

} // namespace zandrel
