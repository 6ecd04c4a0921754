/*
 * Reads what a compatibility tool's folder says about itself: how it is started, which tool it
 * runs inside and, for a Proton, its version. ReadToolManifest supplies the command line that
 * ToolCommand turns into words. VersionOfProton tries its sources in turn and has VersionInText
 * reduce each to a pair of numbers that can be compared. PrefixVersionText returns a prefix's
 * version as text, not yet parsed.
 */
#include "installs/steam_tools.h"

#include "installs/steam_library.h"
#include "platform/platform.h"
#include "text/trim.h"

#include <algorithm>

namespace zandrel {
namespace {

// A version file is one short line.
constexpr std::size_t MaxVersionFileSize = 4096;
// Proton's script sets the prefix version it makes near its top, and
// compares a prefix's with that one alone.
constexpr std::size_t ScriptHeadSize = 16 * 1024;
// The leading newline ties the match to the start of a line, so an indented or commented-out
// assignment is not taken.
constexpr std::string_view PrefixVersionLine = "\nCURRENT_PREFIX_VERSION=\"";

std::string FirstLine(std::string_view Text) {
  return std::string(Trim(Text.substr(0, std::min(Text.find('\n'), Text.size()))));
}

// Removes the digits it reads from the caller's view. Without a digit it returns 0, so callers
// check for one first. The cap is applied at each step, so the product stays below 1000000000 and
// fits even a 32-bit unsigned long.
unsigned long TakeNumber(std::string_view &Text) {
  unsigned long Number = 0;
  while (!Text.empty() && Text.front() >= '0' && Text.front() <= '9') {
    // A version part is small; a long run of digits stays large.
    Number = std::min(Number * 10 + static_cast<unsigned long>(Text.front() - '0'), 99999999ul);
    Text.remove_prefix(1);
  }
  return Number;
}

// The prefix version a Proton's script sets: CURRENT_PREFIX_VERSION="9.0-203".
std::optional<std::string> ScriptPrefixVersion(const std::string &Folder) {
  std::string Head = platform::HeadOf(Folder + "/proton", ScriptHeadSize);
  std::size_t At = Head.find(PrefixVersionLine);
  if (At == std::string::npos)
    return std::nullopt;
  std::string_view Rest = std::string_view(Head).substr(At + PrefixVersionLine.size());
  // The closing quote has to come before the line's end. A value cut off by the end of the head is
  // refused rather than returned in part.
  std::size_t End = Rest.find_first_of("\"\n");
  if (End == std::string_view::npos || Rest[End] != '"')
    return std::nullopt;
  return std::string(Rest.substr(0, End));
}

} // namespace

std::optional<ToolManifest> ReadToolManifest(const std::string &Folder) {
  SteamFile File = ReadSteamFile(Folder + "/toolmanifest.vdf");
  const VdfNode *Manifest = File.Top ? File.Top->Find("manifest") : nullptr;
  if (!Manifest || !Manifest->IsBlock)
    return std::nullopt;
  ToolManifest Result{Manifest->Text("commandline").value_or(""),
                      Manifest->Text("require_tool_appid")};
  // An empty id and "0" both count as no required tool, so callers need only test whether
  // RequiredApp is set.
  if (Result.RequiredApp && (Result.RequiredApp->empty() || *Result.RequiredApp == "0"))
    Result.RequiredApp.reset();
  return Result;
}

std::vector<std::string> ToolCommand(const std::string &Folder, std::string_view CommandLine,
                                     std::string_view Verb) {
  std::vector<std::string> Words;
  while (!CommandLine.empty()) {
    std::size_t Blank = std::min(CommandLine.find(' '), CommandLine.size());
    std::string Word(CommandLine.substr(0, Blank));
    CommandLine.remove_prefix(std::min(Blank + 1, CommandLine.size()));
    if (Word.empty())
      continue;
    // Replaced after the split, so a Verb with a blank in it stays one word. With Folder "/t" and
    // Verb "run", "/proton %verb%" gives "/t/proton" and "run".
    for (std::size_t At; (At = Word.find("%verb%")) != std::string::npos;)
      Word.replace(At, 6, Verb);
    Words.push_back(Words.empty() ? Folder + (Word.front() == '/' ? "" : "/") + Word : Word);
  }
  return Words;
}

std::string RuntimeName(std::string_view AppId) {
  if (AppId == "1070560")
    return "Steam Linux Runtime 1.0 (scout)";
  if (AppId == "1391110")
    return "Steam Linux Runtime 2.0 (soldier)";
  if (AppId == "1628350")
    return "Steam Linux Runtime 3.0 (sniper)";
  if (AppId == "4183110")
    return "Steam Linux Runtime 4.0";
  return std::string(AppId);
}

std::optional<ProtonVersion> VersionInText(std::string_view Text) {
  Text = Trim(Text);
  // Without a blank, npos + 1 wraps to 0 and the whole text stays. In "1716480413 proton-9.0-2"
  // this drops the time, which would otherwise be read as the major number.
  Text.remove_prefix(std::min(Text.find_last_of(" \t") + 1, Text.size()));
  std::size_t Digit = Text.find_first_of("0123456789");
  if (Digit == std::string_view::npos)
    return std::nullopt;
  Text.remove_prefix(Digit);
  ProtonVersion Version;
  Version.Major = TakeNumber(Text);
  // A dot counts only with a digit after it. "10-33" stops at the dash and keeps Minor 0, while
  // "5.13" gets Minor 13, a whole number that ranks above the 2 of "5.2".
  if (Text.size() > 1 && Text.front() == '.' && Text[1] >= '0' && Text[1] <= '9') {
    Text.remove_prefix(1);
    Version.Minor = TakeNumber(Text);
  }
  return Version;
}

std::optional<ProtonVersion> VersionOfProton(const std::string &Folder) {
  // A source that is there but holds no number is treated like a missing one, and the next is
  // tried.
  if (std::optional<std::string> Set = ScriptPrefixVersion(Folder))
    if (std::optional<ProtonVersion> Version = VersionInText(*Set))
      return Version;
  if (std::optional<std::string> File =
          platform::ReadFileIfPossible(Folder + "/version", MaxVersionFileSize))
    if (std::optional<ProtonVersion> Version = VersionInText(FirstLine(*File)))
      return Version;
  return VersionInText(Folder.substr(Folder.rfind('/') + 1));
}

std::optional<std::string> PrefixVersionText(const std::string &CompatData) {
  std::optional<std::string> File =
      platform::ReadFileIfPossible(CompatData + "/version", MaxVersionFileSize);
  if (!File || FirstLine(*File).empty())
    return std::nullopt;
  return FirstLine(*File);
}

} // namespace zandrel
