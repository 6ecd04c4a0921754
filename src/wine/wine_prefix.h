#pragma once

// A Wine prefix as its programs see it: where it is, and the temporary
// folder of the user they run as.

#include <optional>
#include <string>

namespace zandrel {

// The prefix wine uses for a program outside any drive_c: $WINEPREFIX, else
// ~/.wine.
std::string DefaultWinePrefix();

// Where the programs of a prefix find their temporary folder, ending with a
// separator: the TEMP its user.reg sets, else Wine's default for its version
// (Temp up to Wine 8, AppData/Local/Temp later) in the user's profile,
// whichever exists; nullopt when none does.
std::optional<std::string> WineTempPath(const std::string &Prefix);

} // namespace zandrel
