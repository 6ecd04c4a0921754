#include "setup/setup_report.h"

#include "platform/dirs.h"
#include "platform/platform.h"
#include "run/texts.h"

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
  case RowAction::Filled:
    return Text(texts::SetupRowFilled) + platform::PathForConsole(Client.Version);
  }
  return {};
}

std::string Padded(std::string Cell, std::size_t Width) {
  if (Cell.size() < Width)
    Cell.append(Width - Cell.size(), ' ');
  return Cell;
}

} // namespace

std::vector<std::string> ReportLines(const Discovery &Found, const PathsUpdate &Update) {
  std::vector<std::string> Lines;
  if (Found.Clients.empty()) {
    Lines.push_back(platform::StrToOem(texts::SetupNothingFound));
    for (const std::string &Place : Found.Looked)
      Lines.push_back("  " + platform::PathForConsole(Place));
    Lines.push_back(platform::StrToOem(texts::SetupNameAFolder));
    return Lines;
  }
  // Widths count bytes of the Windows-1251 texts, one per letter.
  std::vector<Row> Rows = {{std::string(texts::SetupColumnVersion),
                            std::string(texts::SetupColumnRegion),
                            std::string(texts::SetupColumnPath), std::string()}};
  for (const RowOutcome &Outcome : Update.Outcomes) {
    const FoundClient &Client = Found.Clients[Outcome.Client];
    std::string Version = Outcome.Action == RowAction::Filled ? Outcome.RowName : Client.Version;
    Rows.push_back({Version, Client.Region, Client.Exe, ActionText(Outcome, Client)});
  }
  std::size_t VersionWidth = 0, RegionWidth = 0, PathWidth = 0;
  for (const Row &Each : Rows) {
    VersionWidth = std::max(VersionWidth, Each.Version.size());
    RegionWidth = std::max(RegionWidth, Each.Region.size());
    PathWidth = std::max(PathWidth, Each.Path.size());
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
