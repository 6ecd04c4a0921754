#pragma once

// A Wine prefix as its programs see it: where it is, and the temporary
// folder of the user they run as.

#include <optional>
#include <string>

namespace zandrel {

// The prefix wine uses for a program outside any drive_c: $WINEPREFIX, else
// ~/.wine.
std::string DefaultWinePrefix();

// The folder a drive letter (in lower case) names in the prefix: its
// drive_c for C:, else where its drive link dosdevices/x: leads; the link's
// own path when there is no link (a path through it then names no file).
std::string WineDriveFolder(const std::string &Prefix, char Drive);

// Where the programs of a prefix find their temporary folder, ending with a
// separator: the TEMP its user.reg sets, else Wine's default for its version
// (Temp up to Wine 8, AppData/Local/Temp later), whichever exists, in the
// profile of the user Wine runs them as: drive_c/users/$USER, else of the
// account's name. nullopt when none exists.
std::optional<std::string> WineTempPath(const std::string &Prefix);

} // namespace zandrel
