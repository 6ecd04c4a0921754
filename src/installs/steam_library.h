#pragma once

// Where Steam keeps itself and its games on Linux: its roots in the home
// folder, the libraries each root lists (a library may be on another disk)
// and the apps installed in a library, each in steamapps/common/<installdir>.

#include "installs/steam_vdf.h"

#include <optional>
#include <string>
#include <vector>

namespace zandrel {

// A Steam file: its nodes, or nothing when it is missing or cannot be read;
// Damaged when it was read and is not what Steam writes there.
struct SteamFile {
  std::optional<VdfNode> Top;
  bool Damaged = false;
};
SteamFile ReadSteamFile(const std::string &Path);

// Steam's roots in a home: ~/.local/share/Steam (and $XDG_DATA_HOME/Steam),
// ~/.steam/steam, ~/.steam/root and Flatpak's; those that are folders, each
// once (they are often links to one another), in that order.
std::vector<std::string> SteamRoots(const std::string &Home,
                                    const std::optional<std::string> &DataHome);

// Whether a root is Steam's from Flathub: ~/.var/app/com.valvesoftware.Steam/
// .local/share/Steam.
bool IsFlatpakRoot(const std::string &Root);

// A path a root's files give, on this system: Steam from Flathub writes
// those in its sandbox, where its root is ~/.local/share/Steam; the others
// as they are.
std::string HostPathOfRoot(const std::string &Root, const std::string &Path);

// The library folders of libraryfolders.vdf's nodes: the "path" of each
// numbered entry of "libraryfolders" (or the entry's text, as older Steam
// wrote it). nullopt when there is no "libraryfolders" block.
std::optional<std::vector<std::string>> LibraryPaths(const VdfNode &Top);

// A root's libraries: the root itself, then those its
// steamapps/libraryfolders.vdf lists (see HostPathOfRoot), each once. A damaged file is added to
// Damaged and gives the root alone.
std::vector<std::string> LibrariesOfRoot(const std::string &Root,
                                         std::vector<std::string> &Damaged);

struct SteamApp {
  std::string AppId;
  std::string InstallDir; // the folder under steamapps/common
  bool Installed = true;
};

// The app of an appmanifest_<appid>.acf's nodes: "AppState"'s "appid" and
// "installdir"; nullopt when one is missing or empty, or the folder is no
// single plain name. Installed unless its "StateFlags" lacks Steam's
// installed bit (4).
std::optional<SteamApp> AppOfManifest(const VdfNode &Top);

// The installed apps of a library's steamapps/appmanifest_*.acf, in the
// order of the file names. A damaged manifest is added to Damaged and
// skipped.
std::vector<SteamApp> AppsOfLibrary(const std::string &Library, std::vector<std::string> &Damaged);

} // namespace zandrel
