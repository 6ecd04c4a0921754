#pragma once

// The Steam app a client belongs to, and the Proton Steam would start it
// with.

#include "installs/install_kind.h"
#include "installs/steam_library.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

// Where a client in <Library>/steamapps/common/<installdir>/... belongs.
struct SteamClient {
  std::string Library;
  std::string AppId;      // of the manifest whose installdir is the client's folder
  std::string InstallDir; // <Library>/steamapps/common/<installdir>
  // The root whose libraryfolders.vdf lists the library, else the library.
  std::string Root;
  std::vector<std::string> Libraries; // the root's, the client's among them
  std::vector<SteamApp> Apps;         // the installed apps of its library
};

// The Steam app an absolute executable path lies in, with the roots of the
// home; nullopt when it lies in no steamapps/common/<folder>/ or no
// installed app of its library has that folder. Raises SteamFileDamaged,
// naming the file, when such an app is not found and one of the library's
// manifests is damaged, or when no root lists the library and a root's
// libraryfolders.vdf is damaged: the client may be Steam's all the same.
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

// Where compatibility tools are installed, in the order Steam reads them:
// <root>/compatibilitytools.d, /usr/share/steam/compatibilitytools.d,
// /usr/local/share/steam/compatibilitytools.d, then each folder of
// $STEAM_EXTRA_COMPAT_TOOLS_PATHS (ExtraPaths, separated by ':').
std::vector<std::string> CompatToolFolders(const std::string &Root,
                                           const std::optional<std::string> &ExtraPaths);

// The folder of the compatibility tool whose compatibilitytool.vdf, in a
// folder of one of Folders, declares the internal name (its
// "compat_tools" block's key) with its "install_path" (relative to that
// folder, as "." is); nullopt when none does.
std::optional<std::string> CompatToolNamed(const std::vector<std::string> &Folders,
                                           std::string_view Name);

// The folder of the Proton Steam starts the app with: the tool
// config/config.vdf's CompatToolMapping names for the app (else for every
// app, "0"), a compatibility tool of ToolFolders by its internal name or a
// Proton of steamapps/common in the root's libraries (ProtonFolderFitsTool);
// else the Proton the app last ran with (its compatdata's config_info);
// else the newest steamapps/common/Proton* of those libraries. Only folders
// that hold a proton script; nullopt when there is none.
std::optional<std::string> ChooseProton(const SteamClient &Client, const std::string &CompatData,
                                        const std::vector<std::string> &ToolFolders);

} // namespace zandrel
