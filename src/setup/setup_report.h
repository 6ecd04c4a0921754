#pragma once

// What zandrel-setup tells the player about the clients it found.

#include "setup/discovery.h"
#include "setup/paths_update.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

// The console lines, without line ends: the named folders that are
// missing and the Steam files skipped as damaged, then a table of version, region, path
// and what became of the row (or would, in a dry run), one line per client
// and per row of its release it filled, then one per client whose version
// was unreadable;
// or, when no client was found, where it looked and how to name a folder.
// Texts in the console's charset (platform::StrToOem), paths as
// platform::PathForConsole gives them. No table line is wider than 79
// columns where the version and region leave room: long paths are shown
// shortened (ShortenedPath), long actions go on in their column.
std::vector<std::string> ReportLines(const Discovery &Found, const PathsUpdate &Update,
                                     bool DryRun);

} // namespace zandrel
