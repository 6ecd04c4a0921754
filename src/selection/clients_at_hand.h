#pragma once

// The version rows of a paths file whose client is at hand, and which of
// them come nearest to a replay's version. Asked only when the rows for the
// replay's own version and date give no client.

#include "selection/row_file.h"

#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

struct VersionRow {
  std::string_view Name; // the text before the line's first '='
  std::string Exe;       // the file the text after it names (RowFile)
};

using FileExistsFunction = bool(const std::string &);

// In file order, the lines whose name begins with a version (a date row
// does not count) and whose trimmed value names, by Rules, a file that
// exists.
std::vector<VersionRow> RowsWithClient(std::string_view PathsText, const RowFileRules &Rules,
                                       FileExistsFunction *Exists);

// The row of XmlVer's release (SameRelease) nearest to it in version, or
// null: the one that agrees with it in more leading parts, then the one
// whose first differing part is closer, then the higher, then the first.
const VersionRow *NearestOfRelease(const std::vector<VersionRow> &Rows, std::string_view XmlVer);

// The rows nearest below and above XmlVer, compared part by part as
// numbers, among those with the same text after the numbers (ignoring
// case); null where there is none, and both null when XmlVer has no
// numbers.
struct VersionNeighbours {
  const VersionRow *Lower = nullptr;
  const VersionRow *Higher = nullptr;
};
VersionNeighbours NeighboursOf(const std::vector<VersionRow> &Rows, std::string_view XmlVer);

} // namespace zandrel
