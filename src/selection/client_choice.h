#pragma once

// The client the paths file gives a replay, as the launcher chooses it: the
// row for its version, else for its date; among the rows of its version
// the first of its edition's; else a row of the same release whose client
// exists.

#include "replay/edition.h"
#include "selection/clients_at_hand.h"
#include "selection/edition_choice.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

struct ClientChoice {
  std::string Exe;             // the file the deciding row names; empty when none fits
  std::size_t VersionLine = 0; // the version row that decides; 0 for a date row or none
  // When the replay's edition chose a later row: the version's first row,
  // its name, and its client's edition.
  struct PassedOver {
    std::size_t Line;
    std::string Name;
    Edition Of;
  };
  std::optional<PassedOver> OtherEdition;
  std::string SameRelease; // the name of the row of the same release that gave Exe
  // The rows whose client exists, when no row fitted and they were looked
  // into (views into the paths text).
  std::optional<std::vector<VersionRow>> Rows;
};

// The choice for a replay of XmlVer, battle Stamp and edition Recorded;
// the rows whose client exists are KnownRows when given (many replays, one
// paths file), else looked for when needed.
ClientChoice ChooseClientForReplay(std::string_view PathsText, const RowFileRules &Rules,
                                   const std::string &Stamp, const std::string &XmlVer,
                                   Edition Recorded,
                                   const std::vector<VersionRow> *KnownRows = nullptr);

} // namespace zandrel
