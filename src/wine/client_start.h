#pragma once

// How a client is started: as it is, or, for a Windows program elsewhere
// than on Windows, through the wine on the PATH in its prefix; and how it
// names the files we hand it.

#include "platform/platform.h"

#include <string>

namespace zandrel {

// Where a client looks for the hand-off file, and the replay path as it
// receives it, in the encoding it reads.
struct ClientView {
  std::string TempPath; // ending with a path separator
  std::string ReplayPath;
};

// The temporary directory and the replay path as it is, except for a
// Windows client run through Wine: the temporary folder of its prefix (see
// WineTempPath; the temporary directory when the prefix has none) and the
// Windows form of the path it is given, in Windows-1251.
ClientView ViewOfClient(const std::string &Exe, const std::string &Replay);

// The replay path to hand the client. For a Windows client run through
// Wine whose path to the replay Windows-1251 cannot spell (the hand-off
// file's code page), a link to the replay or a copy, made in the
// client's temporary folder (ViewOfClient's) under a name it spells (see
// replay_copies.h); otherwise, and when none can be made, the replay's own
// path. First removes that folder's copies left by earlier runs once they
// are a day old, except the replay itself.
std::string ReplayForClient(const std::string &Exe, const std::string &Replay);

// The command that starts the client with the replay path as its one
// parameter: "wine <exe> <Windows path>" with WINEPREFIX set to the
// client's prefix for a Windows client run through Wine. Raises
// WineNotFound when that needs a wine the PATH does not have.
platform::Command ClientCommand(const std::string &Exe, const std::string &Replay);

} // namespace zandrel
