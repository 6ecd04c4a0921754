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

// The text of a launcher record (wgc_path.dat, lgc_path.dat): one path, in
// UTF-8 with or without a byte-order mark, or in UTF-16LE (then only its
// ASCII survives), with blanks around it.
std::string PathFromLauncherRecord(std::string_view Bytes);

// The working_dir of every game in a launcher's preferences.xml.
std::vector<std::string> GameFoldersInPreferences(std::string_view Document);

} // namespace zandrel
