#pragma once

// Clients in bottles: found in the bottles folders (Bottles' own and its
// Flatpak's), and started as Bottles starts a program of a bottle: with the
// runner the bottle names and the environment its settings give, or, for a
// bottle of Bottles from Flathub, by Bottles' own command line inside its
// sandbox.

#include "installs/install_kind.h"
#include "installs/yaml_keys.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zandrel {

extern const InstallKind BottlesKind;

// What a bottle's bottle.yml says of its start, with Bottles' defaults for
// a key it lacks.
struct BottleSettings {
  std::string Name;             // Name:, the bottle's name to bottles-cli
  std::string Runner;           // Runner:, a folder of the runners, or sys-...
  std::string Arch = "win64";   // Arch: win64 or win32
  std::string Sync = "wine";    // Parameters: sync: wine, esync, fsync, ntsync
  std::string Language = "sys"; // Language: sys, or a locale name for LC_ALL
  std::vector<std::pair<std::string, std::string>> EnvironmentVariables;
  std::vector<std::pair<std::string, std::string>> DllOverrides; // DLL_Overrides: dll: n,b
};

BottleSettings ReadBottleSettings(const std::vector<YamlValue> &Values);

// The folder of the runner a bottle names, in the runners folder beside
// the bottles folder: <bottle>/../../runners/<runner>; nullopt for none and
// for the system's (sys-wine-...).
std::optional<std::string> BottleRunnerFolder(const std::string &Bottle,
                                              const BottleSettings &Settings);

// The folder of a runner's wine and its libraries: for a Proton build (a
// toolmanifest.vdf naming proton as its layer or in its command line), its
// dist folder, else its files folder, else itself; any other runner as it
// is.
std::string RunnerDistFolder(const std::string &Runner);

// The wine of the runner a bottle's bottle.yml names: <dist>/bin/wine (see
// RunnerDistFolder), wine64 beside it for a win64 bottle when there is one;
// nullopt (the wine on the PATH) for none and for the system's.
std::optional<std::string> BottleWine(const std::string &Bottle, std::string_view BottleYml);

// A variable of our own environment; nullopt when it is unset or empty.
using InheritedVariable = std::function<std::optional<std::string>(const std::string &)>;

// The variables Bottles sets at each start of a program in the bottle, as
// "NAME=value", WINEPREFIX aside (the start sets it to the bottle): the
// bottle's Environment_Variables; LC_ALL of its Language (".UTF-8" added to
// a name without a charset); WINEDLLOVERRIDES, the one the environment
// holds, then each of DLL_Overrides as dll=value and winemenubuilder='',
// separated by ';'; WINEESYNC=1, WINEFSYNC=1, or for ntsync WINENTSYNC=1
// when NtsyncUsable, else WINEFSYNC=1, and for Wine's own sync (wine, the
// default) WINENTSYNC=1 when NtsyncUsable; LD_LIBRARY_PATH, the one the
// environment holds, then RunnerLibraries, separated by ':'; WINEARCH, the
// bottle's Arch. LC_ALL, the sync and WINEARCH are left to the environment
// when it already holds them, as Bottles leaves them.
std::vector<std::string> BottleEnvironment(const BottleSettings &Settings,
                                           const std::vector<std::string> &RunnerLibraries,
                                           bool NtsyncUsable, const InheritedVariable &Inherited);

// The folders of the runner's libraries Bottles adds to LD_LIBRARY_PATH
// (lib, lib64 and wine's unix folders, those of a win32 bottle fewer),
// those of them that are there, in the dist folder (see RunnerDistFolder).
std::vector<std::string> RunnerLibraries(const std::string &Dist, const std::string &Arch);

// The command that runs the exe of a Flatpak bottle by Bottles' own command
// line in its sandbox: flatpak run --command=bottles-cli
// com.usebottles.bottles run -b <name> -e <exe> -- <replay>. bottles-cli
// joins its arguments with blanks into the shell command it runs, so the
// replay is given quoted for a shell (see ShellQuoted).
std::vector<std::string> BottlesCliCommand(const std::string &Flatpak, const std::string &Name,
                                           const std::string &Exe, const std::string &Replay);

// The start of a Windows client whose prefix (see WinePrefixOf) holds a
// bottle.yml: with the bottle's runner and environment, or through flatpak
// for a bottle in Bottles' Flatpak's folder (FlatpakNotFound the start's
// Fault without flatpak). nullopt for any other client. Raises
// SettingsFileDamaged for a bottle.yml that cannot be read.
std::optional<ClientStart> BottleStart(const ClientAt &Client);

} // namespace zandrel
