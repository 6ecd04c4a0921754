#pragma once

// zandrel --list: a folder of replays at a glance, one line each, newest
// first: the battle's date, map, tank and result, the version and edition,
// and the client that would play it, as the choice makes it; or the same
// facts as JSON lines. Nothing is started and nothing written.

#include <string>
#include <vector>

namespace zandrel {

// Which replays the list shows: all, or only those a client plays, or only
// those none plays (a replay that cannot be read among them).
enum class ListFilter { All, Playable, Unplayable };

// Lists the replays of Places (folders: their .wotreplay and .mtreplay
// files; or replays), else of the replays folder of every client the paths
// file names, as Filter keeps them; in text fitted to the terminal's width
// (80 columns without a terminal), or as JSON lines with stable keys.
void ListReplays(const std::vector<std::string> &Places, bool Json,
                 ListFilter Filter = ListFilter::All);

} // namespace zandrel
