#include "setup/setup_report.h"

#include "base/cp1251.h"
#include "base/texts.h"
#include "platform/dirs.h"
#include "platform/platform.h"

#include <algorithm>

namespace zandrel {
namespace {

struct Row {
  std::string Version, Region, Path, Action;
};

// The row's action, in Windows-1251 text and console path pieces.
std::string ActionText(const RowOutcome &Outcome, const FoundClient &Client) {
  auto Text = [](std::string_view Cp1251Text) { return platform::StrToOem(Cp1251Text); };
  switch (Outcome.Action) {
  case RowAction::Replaced:
    return Text(texts::SetupRowReplaced);
  case RowAction::Added:
    return Text(texts::SetupRowAdded);
  case RowAction::Unchanged:
    return Text(texts::SetupRowUnchanged);
  case RowAction::Kept:
    return Text(texts::SetupRowKept) + platform::PathForConsole(Outcome.RowValue);
  case RowAction::Duplicate:
    return Text(texts::SetupRowDuplicate);
  case RowAction::Unwritable:
    return Text(texts::SetupRowUnwritable);
  case RowAction::Filled:
    return Text(texts::SetupRowFilled) + platform::PathForConsole(Client.Version);
  }
  return {};
}

// Columns count letters: bytes of the narrow text, less UTF-8's
// continuation bytes where that is the narrow encoding.
std::size_t Letters(std::string_view Cell) {
  if (!platform::NarrowTextIsUtf8)
    return Cell.size();
  return static_cast<std::size_t>(std::count_if(Cell.begin(), Cell.end(), [](char C) {
    return (static_cast<unsigned char>(C) & 0xC0) != 0x80;
  }));
}

std::string Padded(std::string Cell, std::size_t Width) {
  std::size_t Length = Letters(Cell);
  if (Length < Width)
    Cell.append(Width - Length, ' ');
  return Cell;
}

} // namespace

std::vector<std::string> ReportLines(const Discovery &Found, const PathsUpdate &Update) {
  std::vector<std::string> Lines;
  for (const std::string &Folder : Found.Missing)
    Lines.push_back(platform::StrToOem(texts::SetupFolderMissing) +
                    platform::PathForConsole(Folder));
  for (const std::string &File : Found.Damaged)
    Lines.push_back(platform::StrToOem(texts::SetupSteamFileDamaged) +
                    platform::PathForConsole(File));
  if (Found.Clients.empty() && Found.Unreadable.empty()) {
    Lines.push_back(platform::StrToOem(texts::SetupNothingFound));
    for (const std::string &Place : Found.Looked)
      Lines.push_back("  " + platform::PathForConsole(Place));
    Lines.push_back(platform::StrToOem(texts::SetupNameAFolder));
    return Lines;
  }
  std::vector<Row> Rows = {{std::string(texts::SetupColumnVersion),
                            std::string(texts::SetupColumnRegion),
                            std::string(texts::SetupColumnPath), std::string()}};
  for (const RowOutcome &Outcome : Update.Outcomes) {
    const FoundClient &Client = Found.Clients[Outcome.Client];
    std::string Version = Outcome.Action == RowAction::Filled ? Outcome.RowName : Client.Version;
    Rows.push_back({Version, Client.Region, Client.Exe, ActionText(Outcome, Client)});
  }
  for (const std::string &Exe : Found.Unreadable)
    Rows.push_back({"", "", Exe, platform::StrToOem(texts::SetupRowUnreadable)});
  std::size_t VersionWidth = 0, RegionWidth = 0, PathWidth = 0;
  for (const Row &Each : Rows) {
    VersionWidth = std::max(VersionWidth, Letters(Each.Version));
    RegionWidth = std::max(RegionWidth, Letters(Each.Region));
    PathWidth = std::max(PathWidth, Letters(Each.Path));
  }
  Lines.push_back(platform::StrToOem(texts::SetupFound));
  for (std::size_t I = 0; I < Rows.size(); ++I) {
    const Row &Each = Rows[I];
    std::string Version = Padded(Each.Version, VersionWidth);
    std::string Region = Padded(Each.Region, RegionWidth);
    std::string Path = Padded(Each.Path, PathWidth);
    if (I == 0)
      Lines.push_back(platform::StrToOem("  " + Version + "  " + Region + "  " + Path + "  ") +
                      platform::StrToOem(texts::SetupColumnRow));
    else
      Lines.push_back("  " + platform::PathForConsole(Version) + "  " +
                      platform::PathForConsole(Region) + "  " + platform::PathForConsole(Path) +
                      "  " + Each.Action);
  }
  return Lines;
}

} // namespace zandrel
