/*
 * Finds wot_paths.ini, reads it and picks the row that serves a replay. WotPathsPath settles which
 * file counts, ReadPathsFile loads it, and GetBestWotEXE hands its text to ChooseClient. Lines are
 * read through LineReader, so a line number from ChooseClient means the same line in
 * LaterRowsNamed and SplitLines. The views returned point into the caller's text, which must
 * outlive them.
 */
#include "selection/paths_file.h"

#include "base/error.h"
#include "base/texts.h"
#include "base/utf8.h"
#include "platform/dirs.h"
#include "platform/platform.h"
#include "text/patterns.h"

#include <algorithm>

namespace zandrel {

// Without a zero byte find gives npos, and substr then takes the whole text.
LineReader::LineReader(std::string_view Text) : Rest(Text.substr(0, Text.find('\0'))) {
  if (Rest.substr(0, Utf8Mark.size()) == Utf8Mark)
    Rest.remove_prefix(Utf8Mark.size());
}

namespace {

// Two searches for one character each: find_first_of would compare every
// byte with the set, many times slower on a large file.
std::size_t LineEnd(std::string_view Text) {
  // The CR is looked for only before the LF, so in a file with LF ends that search stays within
  // the line.
  std::size_t Feed = std::min(Text.find('\n'), Text.size());
  return std::min(Text.substr(0, Feed).find('\r'), Feed);
}

} // namespace

std::optional<std::string_view> LineReader::Next() {
  if (Rest.empty())
    return std::nullopt;
  std::size_t End = LineEnd(Rest);
  std::string_view Line = Rest.substr(0, End);
  // A CR LF pair is stepped over as one end: in "a\r\nb" End moves from 1 to 2, three bytes go,
  // and "b" is left.
  if (End < Rest.size() && Rest[End] == '\r' && End + 1 < Rest.size() && Rest[End + 1] == '\n')
    ++End;
  // A last line without an end has End equal to the size, so the count is held to what is there.
  Rest.remove_prefix(std::min(End + 1, Rest.size()));
  return Line;
}

std::vector<std::string_view> SplitLines(std::string_view Text) {
  std::vector<std::string_view> Lines;
  LineReader Reader(Text);
  while (std::optional<std::string_view> Line = Reader.Next())
    Lines.push_back(*Line);
  return Lines;
}

std::optional<PathsRow> SplitRow(std::string_view Line) {
  // Only the first '=' divides: "a=b=c" is the name "a" and the value "b=c".
  std::size_t Equals = Line.find('=');
  if (Equals == std::string_view::npos)
    return std::nullopt;
  return PathsRow{Line.substr(0, Equals), Line.substr(Equals + 1)};
}

std::string ChooseClient(std::string_view PathsText, std::string_view DatStr,
                         std::string_view XmlVer, SameNameFunction *SameName,
                         std::size_t *VersionLine) {
  if (VersionLine)
    *VersionLine = 0;
  if (!XmlVer.empty()) {
    LineReader Lines(PathsText);
    // Every line is counted, blank ones and those without '=' too, so the number is the line's
    // place in the file.
    for (std::size_t Number = 1; std::optional<std::string_view> Line = Lines.Next(); ++Number) {
      std::optional<PathsRow> Row = SplitRow(*Line);
      if (!Row || !SameName(Row->Name, XmlVer))
        continue;
      // A version row with an empty value ends the version search and leaves the choice to the
      // date rows, even if a later row of that version has a value.
      if (Row->Value.empty())
        break;
      if (VersionLine)
        *VersionLine = Number;
      return std::string(Row->Value);
    }
  }
  // The date search starts again from the top, so date rows above the version rows count as well.
  LineReader Lines(PathsText);
  while (std::optional<std::string_view> Line = Lines.Next()) {
    // With the keys 2012050312 and 2012062106, a stamp of 2012050312 is not below the first key
    // and passes to the second row.
    std::optional<DateRow> Row = MatchDateRow(*Line);
    if (!Row)
      continue;
    // The ten digits stand together in the line.
    std::string_view Key(Row->Year.data(), 10);
    // Stamps have one width, so byte order is time order.
    if (!DatStr.empty() && DatStr >= Key)
      continue;
    return std::string(Row->Value);
  }
  return {};
}

std::vector<NumberedRow> LaterRowsNamed(std::string_view PathsText, std::size_t AfterLine,
                                        std::string_view XmlVer, SameNameFunction *SameName) {
  std::vector<NumberedRow> Rows;
  LineReader Lines(PathsText);
  for (std::size_t Number = 1; std::optional<std::string_view> Line = Lines.Next(); ++Number) {
    // Lines up to AfterLine are still read, to keep the count, but not split or compared.
    std::optional<PathsRow> Row = Number > AfterLine ? SplitRow(*Line) : std::nullopt;
    if (Row && SameName(Row->Name, XmlVer))
      Rows.push_back({Number, Row->Name});
  }
  return Rows;
}

std::string GetCurrApplicationPath() {
  std::string Path = platform::GetExecutablePath();
  // Adding 1 keeps the separator; without one, npos + 1 is 0 and the folder is empty.
  return Path.substr(0, Path.find_last_of(platform::PathSeparators) + 1);
}

std::string ReadPathsFile(const std::string &Path) {
  std::string Text = platform::ReadWholeFile(Path, platform::Sharing::Read, MaxPathsFileSize);
  if (Text.size() > MaxPathsFileSize)
    throw Error(Str(texts::FileTooLarge) + "\r\n" + platform::FullPathName(Path));
  return Text;
}

std::optional<std::string> PlayersPathsPath() {
  if (platform::RunsWindowsPrograms)
    return std::nullopt;
  std::optional<std::string> Config = platform::GetEnvironment("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is passed over for HOME, as the base directory specification asks.
  if (!Config || Config->front() != '/') {
    std::optional<std::string> Home = platform::GetEnvironment("HOME");
    if (!Home)
      return std::nullopt;
    Config = *Home + "/.config";
  }
  return *Config + "/zandrel/" + WotPathsFilename;
}

std::optional<std::string> SharedPathsPath(std::string_view ProgramFolder) {
  // Where the Debian package puts the programs and the shared file, set by
  // the build (GNUInstallDirs' lib folder).
  constexpr std::string_view SystemHome = ZANDREL_SYSTEM_HOME;
  constexpr std::string_view SystemPaths = ZANDREL_SYSTEM_PATHS;
  // The program's folder is compared by its end, and what stands before that end is the root: for
  // "/srv/box/usr/lib/zandrel/" it is "/srv/box".
  if (ProgramFolder.size() < SystemHome.size() ||
      ProgramFolder.substr(ProgramFolder.size() - SystemHome.size()) != SystemHome)
    return std::nullopt;
  return std::string(ProgramFolder.substr(0, ProgramFolder.size() - SystemHome.size())) +
         std::string(SystemPaths);
}

std::string InstallsPathsPath() {
  std::string Dir = GetCurrApplicationPath();
  if (std::optional<std::string> Shared =
          platform::RunsWindowsPrograms ? std::nullopt : SharedPathsPath(Dir))
    return *Shared;
  if (Dir.empty() || platform::PathSeparators.find(Dir.back()) == std::string_view::npos)
    Dir += platform::PathSeparators.front();
  return Dir + WotPathsFilename;
}

std::string WotPathsPath() {
  // The player's file takes the place of the install's; their rows are not merged.
  if (std::optional<std::string> Own = PlayersPathsPath(); Own && platform::FileExists(*Own))
    return *Own;
  return InstallsPathsPath();
}

std::string GetBestWotEXE(std::string_view PathsText, const std::string &DatStr,
                          const std::string &XmlVer, std::size_t *VersionLine) {
  return ChooseClient(PathsText, DatStr, XmlVer, platform::SameTextIgnoringCase, VersionLine);
}

} // namespace zandrel
