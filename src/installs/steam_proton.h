#pragma once

// The Steam app a client belongs to, and the Proton Steam would start it
// with.

#include "installs/install_kind.h"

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
// home; nullopt when it lies in no
// steamapps/common folder or no manifest of its library names its folder.
std::optional<SteamClient> SteamClientOf(const std::string &Exe, const HomeFolders &Home);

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

} // namespace zandrel
