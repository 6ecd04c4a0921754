#pragma once

// Finding the game clients installed on this machine.

#include "setup/paths_update.h"

#include <optional>
#include <string>
#include <vector>

namespace zandrel {

// Where to look. FromEnvironment fills it for this machine; tests and the
// benchmark fill it by hand.
struct SearchSettings {
  std::vector<std::string> NamedFolders;  // searched a few levels deep, first
  std::optional<std::string> ProgramData; // the system's launcher records
  std::vector<std::string> ProgramFiles;  // %ProgramFiles% and its 32-bit twin
  std::vector<std::string> Drives;        // roots whose Games folder is looked into
  bool SystemUninstallEntries = false;    // the system's registry
  std::optional<std::string> Home;        // Wine prefixes under it
  std::optional<std::string> WinePrefix;  // $WINEPREFIX
  std::optional<std::string> DataHome;    // $XDG_DATA_HOME
  std::optional<std::string> ConfigHome;  // $XDG_CONFIG_HOME

  static SearchSettings FromEnvironment(std::vector<std::string> NamedFolders);
};

// How deep below a named folder a client is looked for.
inline constexpr int NamedFolderDepth = 4;
// How deep below a default folder (Program Files, a drive's Games): the
// game's own folder, or one of its maker's.
inline constexpr int DefaultFolderDepth = 2;

struct Discovery {
  std::vector<FoundClient> Clients; // in the order found, each folder once
  // The executables of clients whose version.xml gives no version a row
  // can be named by (see ClientFromVersionXml): they get no row.
  std::vector<std::string> Unreadable;
  // Clients another user may change (see OtherWriterOf), and who: they get
  // no row, as the launcher would start none of them.
  struct OthersClient {
    FoundClient Client;
    std::string Who;
  };
  std::vector<OthersClient> Others;
  std::vector<std::string> Looked;  // the places looked into
  std::vector<std::string> Missing; // the named folders that are no folder
  std::vector<std::string> Damaged; // Steam files skipped (see steam_library.h)
};

// Every client found: in the named folders, then in the launcher records,
// the uninstall entries and the default folders of this system, in the
// Steam libraries of the home (each app's folder in steamapps/common, a
// level or two deep), in each Wine prefix (Program Files, Program Files
// (x86), Games; those the Lutris games name included, whose executables'
// folders are tried as well), then in the folders of ~/Games that are no
// Wine prefix. A named folder search does not enter a client's
// folder, a link, a hidden folder or a folder that cannot hold a client.
Discovery FindClients(const SearchSettings &Settings);

} // namespace zandrel
