#include "setup/setup_report.h"

#include "selection/client_edition.h"

#include "base/language.h"
#include "base/texts.h"
#include "platform/dirs.h"
#include "platform/platform.h"
#include "text/letters.h"

#include <algorithm>

namespace zandrel {
namespace {

// The console is 80 columns wide, as a Windows console is by default; a
// line of all 80 would wrap there before its line end and leave an empty
// line after it.
constexpr std::size_t ConsoleWidth = 79;
// A shortened path keeps at least this many letters while an action wants
// the room: "C:\..._Tanks_EU\WorldOfTanks.exe".
constexpr std::size_t ShortPathWidth = 32;

// A table row: narrow texts, but the action in console bytes, and the path
// it names, if any, apart so that it can be shortened.
struct Row {
  std::string Version, Region, Path, Action, ActionPath;
};

// The row with what became of it.
Row WithAction(Row Cells, const RowOutcome &Outcome, const FoundClient &Client, bool DryRun) {
  auto Text = [](std::string_view Cp1251Text) { return platform::StrToOem(Cp1251Text); };
  switch (Outcome.Action) {
  case RowAction::Replaced:
    Cells.Action = Text(Say(DryRun ? texts::SetupRowWouldReplace : texts::SetupRowReplaced));
    break;
  case RowAction::Added:
    Cells.Action = Text(Say(DryRun ? texts::SetupRowWouldAdd : texts::SetupRowAdded));
    break;
  case RowAction::Unchanged:
    Cells.Action = Text(Say(texts::SetupRowUnchanged));
    break;
  case RowAction::Kept:
    Cells.Action = Text(Say(texts::SetupRowKept));
    Cells.ActionPath = Outcome.RowValue;
    break;
  case RowAction::Duplicate:
    Cells.Action = Text(Say(texts::SetupRowDuplicate));
    break;
  case RowAction::Unwritable:
    Cells.Action = Text(Say(texts::SetupRowUnwritable));
    break;
  case RowAction::Filled:
    Cells.Action = Text(Say(DryRun ? texts::SetupRowWouldFill : texts::SetupRowFilled)) +
                   platform::PathForConsole(Client.Version);
    break;
  }
  return Cells;
}

std::string Padded(std::string Cell, std::size_t Width) {
  std::size_t Length = Letters(Cell);
  if (Length < Width)
    Cell.append(Width - Length, ' ');
  return Cell;
}

// The action's lines of at most Width letters, broken between words; the
// path it names is one word, shortened when it is longer than a line.
std::vector<std::string> ActionLines(const Row &Cells, std::size_t Width) {
  std::vector<std::string> Words;
  for (std::size_t Start = 0; Start < Cells.Action.size();) {
    std::size_t End = std::min(Cells.Action.find(' ', Start), Cells.Action.size());
    if (End > Start)
      Words.push_back(Cells.Action.substr(Start, End - Start));
    Start = End + 1;
  }
  if (!Cells.ActionPath.empty())
    Words.push_back(platform::PathForConsole(ShortenedPath(Cells.ActionPath, Width)));
  std::vector<std::string> Lines(1);
  for (const std::string &Word : Words) {
    if (!Lines.back().empty() && Letters(Lines.back()) + 1 + Letters(Word) > Width)
      Lines.emplace_back();
    Lines.back() += (Lines.back().empty() ? "" : " ") + Word;
  }
  return Lines;
}

// The table's lines: each column as wide as its longest cell, unless a line
// would then be wider than the console.
std::vector<std::string> TableLines(const std::vector<Row> &Rows) {
  std::size_t VersionWidth = 0, RegionWidth = 0, PathWidth = 0, Widest = 0;
  for (const Row &Each : Rows) {
    VersionWidth = std::max(VersionWidth, Letters(Each.Version));
    RegionWidth = std::max(RegionWidth, Letters(Each.Region));
    PathWidth = std::max(PathWidth, Letters(Each.Path));
    Widest = std::max(Widest, Letters(Each.Action) + Letters(Each.ActionPath));
  }
  std::size_t Lead = 2 + VersionWidth + 2 + RegionWidth + 2;
  std::size_t Room = ConsoleWidth - std::min(ConsoleWidth, Lead + 2);
  std::size_t HeaderAction = Letters(Rows.front().Action);
  // Paths give way so that the header fits, though not below a width that
  // still shows the client's folder; actions longer than what is left go on
  // in their column.
  if (PathWidth + Widest > Room && Room > ShortPathWidth)
    PathWidth = std::min(PathWidth,
                         std::max(Room > HeaderAction ? Room - HeaderAction : 0, ShortPathWidth));
  std::size_t ActionColumn = Lead + PathWidth + 2;
  std::size_t ActionWidth = ConsoleWidth > ActionColumn ? ConsoleWidth - ActionColumn : Widest;
  std::vector<std::string> Lines;
  for (const Row &Each : Rows) {
    std::vector<std::string> Action = ActionLines(Each, ActionWidth);
    std::string Cells = "  " + Padded(Each.Version, VersionWidth) + "  " +
                        Padded(Each.Region, RegionWidth) + "  " +
                        Padded(ShortenedPath(Each.Path, PathWidth), PathWidth) + "  ";
    // The header is our text; the cells below are the machine's.
    Lines.push_back((Lines.empty() ? platform::StrToOem(Cells) : platform::PathForConsole(Cells)) +
                    Action.front());
    for (std::size_t I = 1; I < Action.size(); ++I)
      Lines.push_back(std::string(ActionColumn, ' ') + Action[I]);
  }
  return Lines;
}

} // namespace

std::vector<std::string> ReportLines(const Discovery &Found, const PathsUpdate &Update,
                                     bool DryRun) {
  std::vector<std::string> Lines;
  for (const std::string &Folder : Found.Missing)
    Lines.push_back(platform::StrToOem(Say(texts::SetupFolderMissing)) +
                    platform::PathForConsole(Folder));
  for (const std::string &File : Found.Damaged)
    Lines.push_back(platform::StrToOem(Say(texts::SetupSteamFileDamaged)) +
                    platform::PathForConsole(File));
  if (Found.Clients.empty() && Found.Unreadable.empty() && Found.Others.empty()) {
    Lines.push_back(platform::StrToOem(Say(texts::SetupNothingFound)));
    for (const std::string &Place : Found.Looked)
      Lines.push_back("  " + platform::PathForConsole(Place));
    Lines.push_back(platform::StrToOem(Say(texts::SetupNameAFolder)));
    return Lines;
  }
  std::vector<Row> Rows = {{std::string(Say(texts::SetupColumnVersion)),
                            std::string(Say(texts::SetupColumnRegion)),
                            std::string(Say(texts::SetupColumnPath)),
                            platform::StrToOem(Say(texts::SetupColumnRow)), std::string()}};
  for (const RowOutcome &Outcome : Update.Outcomes) {
    const FoundClient &Client = Found.Clients[Outcome.Client];
    std::string Version = Outcome.Action == RowAction::Filled ? Outcome.RowName : Client.Version;
    // Lesta's clients are told apart from Wargaming's of the same version.
    std::string Region = Client.Region;
    if (Client.Of == Edition::Lesta)
      Region += " (" + EditionName(Edition::Lesta) + ")";
    Rows.push_back(WithAction({Version, Region, Client.Exe, "", ""}, Outcome, Client, DryRun));
  }
  for (const std::string &Exe : Found.Unreadable)
    Rows.push_back({"", "", Exe, platform::StrToOem(Say(texts::SetupRowUnreadable)), ""});
  for (const Discovery::OthersClient &Other : Found.Others)
    Rows.push_back({Other.Client.Version, Other.Client.Region, Other.Client.Exe,
                    platform::StrToOem(Str(texts::SetupRowOthers) + Other.Who), ""});
  Lines.push_back(platform::StrToOem(Say(texts::SetupFound)));
  for (std::string &Line : TableLines(Rows))
    Lines.push_back(std::move(Line));
  return Lines;
}

} // namespace zandrel
