#pragma once

// A folder that holds a game client: its version.xml and its executable.

#include "setup/paths_update.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

// The executables a client folder holds: the game's, or Lesta's from 1.32.
inline constexpr std::string_view ClientExeNames[] = {"WorldOfTanks.exe", "Tanki.exe"};
inline constexpr std::string_view VersionFileName = "version.xml";

// The client's version and region from the text of its version.xml: the
// row name of <version> and the trimmed meta/realm. nullopt when the
// document is not XML or gives no version that IsRowName allows.
std::optional<FoundClient> ClientFromVersionXml(std::string_view Document);

// The path a launcher record (wgc_path.dat, lgc_path.dat) holds, trimmed,
// in the narrow encoding. The record is read by its bytes: UTF-16LE with or
// without its byte-order mark (a zero byte tells it), UTF-8 with its mark,
// else the ANSI code page, which the Linux program takes as Windows-1251
// unless it is UTF-8.
std::string PathFromLauncherRecord(std::string_view Bytes);

// The working_dir of every game in a launcher's preferences.xml.
std::vector<std::string> GameFoldersInPreferences(std::string_view Document);

} // namespace zandrel
