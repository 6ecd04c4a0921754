#pragma once

// A client Steam installed, started through Proton as Steam starts it:
// "<proton> run <exe> <replay>", with the app's compatdata folder and the
// Steam root in the environment.

#include "platform/platform.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

// Where a client in <Library>/steamapps/common/<installdir>/... belongs.
struct SteamClient {
  std::string Library;
  std::string AppId; // of the manifest whose installdir is the client's folder
  // The root whose libraryfolders.vdf lists the library, else the library.
  std::string Root;
  std::vector<std::string> Libraries; // the root's, the client's among them
};

// The Steam app an absolute executable path lies in, with the roots of the
// user's home ($HOME, $XDG_DATA_HOME); nullopt when it lies in no
// steamapps/common folder or no manifest of its library names its folder.
std::optional<SteamClient> SteamClientOf(const std::string &Exe);

// The folders of the Proton a compatdata's config_info names: of each line
// holding a ".../files/..." or ".../dist/..." path, the folder above that
// part, in the order of the lines.
std::vector<std::string> ProtonFoldersInConfigInfo(std::string_view Text);

// Whether a folder of steamapps/common is the Proton a compatibility tool's
// name in config.vdf stands for: "proton_8" for "Proton 8.0", "proton_513"
// for "Proton 5.13", "proton_experimental" for "Proton - Experimental",
// "proton_hotfix" for "Proton Hotfix"; letters in either case.
bool ProtonFolderFitsTool(std::string_view Folder, std::string_view Tool);

// Whether folder A holds a newer Proton than folder B, by the version in
// their names; "Proton - Experimental" is the newest, a name without a
// version the oldest.
bool NewerProton(std::string_view A, std::string_view B);

// The proton script for the app: that of the Proton it last ran with (its
// compatdata's config_info), else of the tool config/config.vdf's
// CompatToolMapping names for it (or for every app, "0"), found as
// compatibilitytools.d/<name> under the root or as a steamapps/common folder
// of the root's libraries, else of the newest steamapps/common/Proton* of
// those libraries; nullopt when there is none.
std::optional<std::string> ChooseProton(const SteamClient &Client);

// How a client Steam installed is started, with the files it sees.
struct ProtonStart {
  platform::Command Command;
  std::string Prefix;   // compatdata/<appid>/pfx
  std::string TempPath; // ending with a separator
  std::string Replay;   // the Windows form, in UTF-8
};

// The start of a client that lies in a Steam library, elsewhere than on
// Windows: the command, the temporary folder of steamuser in the app's
// prefix (compatdata/<appid>/pfx), AppData/Local/Temp or Temp, else the
// prefix's own (see WineTempPath), else ours; and the replay's Windows path
// for that prefix. nullopt for any other client. Raises ProtonNotFound,
// naming the library, when no Proton is found.
std::optional<ProtonStart> ProtonStartOf(const std::string &Exe, const std::string &Replay);

} // namespace zandrel
