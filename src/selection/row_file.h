#pragma once

// Which file a row of the paths file names. The paths file is kept beside
// the program, and a replay is opened from wherever it lies: a row never
// depends on the current folder.

#include <functional>
#include <string>
#include <string_view>

namespace zandrel {

// What naming a row's file needs of the system.
struct RowFileRules {
  // Windows paths, whose drive letters are the system's own; elsewhere a
  // drive letter names a drive of the Wine prefix (DriveFolder).
  bool WindowsPaths = false;
  // The folder of wot_paths.ini, ending with a path separator.
  std::string PathsFolder;
  // Elsewhere than on Windows: the folder a drive letter (in lower case)
  // names, as WineDriveFolder gives it.
  std::function<std::string(char Drive)> DriveFolder;
};

// The file a row's trimmed value names, as the launcher shows and starts
// it; empty for an empty value. An absolute path is taken as it is. A path
// with a drive letter ("X:\..." or "X:/...") names, elsewhere than on
// Windows, that drive's folder of the Wine prefix; on Windows "X:name"
// starts at the drive's root. Any other relative path is taken from the
// folder of the paths file; on Windows a path from the root ("\Games\...")
// from that folder's drive or share.
std::string RowFile(std::string_view Value, const RowFileRules &Rules);

// The rules of this system for the paths file at PathsFile: Windows paths
// on Windows; elsewhere the drives of $WINEPREFIX, else of ~/.wine.
RowFileRules RowFileRulesFor(const std::string &PathsFile);

} // namespace zandrel
