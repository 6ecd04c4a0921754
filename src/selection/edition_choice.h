#pragma once

// The choice between rows of one version for the replay's edition: since
// the split of 2022 both editions number their clients alike, and a player
// may keep a row for each.

#include "replay/edition.h"
#include "selection/paths_file.h"
#include "selection/row_file.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace zandrel {

// The client a row names, and its edition.
using EditionFunction = std::function<Edition(const std::string &)>;

struct EditionChoice {
  std::size_t Line;      // the row that decides
  std::string Exe;       // the file it names (see RowFile)
  std::string FirstName; // the name of the row the version first had
  Edition FirstEdition;  // its client's
};

// Of the version row at FirstLine (the first of XmlVer's, as ChooseClient
// found it) and the later rows of its name (compared by SameName), the
// first whose client (EditionOf the file it names) is of the replay's
// edition decides; when none is, or Recorded is Unknown, the first row.
EditionChoice ChooseByEdition(std::string_view PathsText, std::size_t FirstLine,
                              std::string_view XmlVer, Edition Recorded, SameNameFunction *SameName,
                              const RowFileRules &Rules, const EditionFunction &EditionOf);

} // namespace zandrel
