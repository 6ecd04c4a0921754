#pragma once

// The closing stage: the client's file version, the hand-off file and the
// start of the client.

#include "handoff/pe_version.h"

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

// Creates or truncates the hand-off file in the temporary directory. Raises
// the create error or "Stream write error".
void WriteHandOffFile(const std::string &ExeVersion, const std::string &ReplayPath);

// Starts the client with the replay; a start that fails raises an error.
void LaunchClient(const std::string &ExeFile, const std::string &ReplayPath);

} // namespace zandrel
