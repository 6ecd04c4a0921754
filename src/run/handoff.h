#pragma once

// What the launcher hands the client: its file version and the replay's
// path, in the hand-off file.

#include "base/pe_version.h"
#include "installs/client_start.h"

#include <string>

namespace zandrel {

inline constexpr const char *HandOffFilename = "WotReplayVersion.txt";

// major.minor.release, then .build only when the build part is not zero.
std::string VersionText(const FileVersion &Version);

// The executable's version text; empty without a version resource.
std::string GetExeVersion(const std::string &AFileName);

// The hand-off file's bytes: "[version]" and the replay path, each line
// ending in CR LF.
std::string HandOffText(const std::string &ExeVersion, const std::string &ReplayPath);

// Where the client reads the hand-off file.
std::string HandOffPath(const ClientStart &Start);

// Replaces the hand-off file where the client looks for it, with the replay
// path as the client receives it (see HandOffReplayPath). Raises the create
// error or "Stream write error".
void WriteHandOffFile(const ClientStart &Start, const std::string &ExeVersion);

} // namespace zandrel
