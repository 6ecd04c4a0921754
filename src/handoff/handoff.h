#pragma once

// The closing stage: the client's file version, the hand-off file and the
// start of the client.

#include "base/pe_version.h"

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

// Replaces the hand-off file where the client looks for it, with the replay
// path as the client receives it (see ViewOfClient). Raises the create error
// or "Stream write error".
void WriteHandOffFile(const std::string &ExeFile, const std::string &ExeVersion,
                      const std::string &ReplayPath);

// Starts the client with the replay; a start that fails raises an error.
void LaunchClient(const std::string &ExeFile, const std::string &ReplayPath);

} // namespace zandrel
