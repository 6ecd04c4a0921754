#pragma once

// Clients of Lutris games: found in the prefixes the games name (and in
// ~/Games, where Lutris makes them) and in their executables' folders, and
// started with the Wine the game names.

#include "installs/install_kind.h"
#include "installs/lutris_wine.h"
#include "installs/yaml_keys.h"

#include <optional>
#include <string>
#include <vector>

namespace zandrel {

extern const InstallKind LutrisKind;

// Where Lutris keeps a user's games (games/*.yml) and its default Wine
// (runners/wine.yml): $XDG_CONFIG_HOME/lutris, else ~/.config/lutris, and
// in newer versions $XDG_DATA_HOME/lutris, else ~/.local/share/lutris, which
// also holds its Wine builds (runners/wine/<version>/bin/wine).
struct LutrisFolders {
  std::string Home;
  std::vector<std::string> Settings;
  std::string Data;

  static LutrisFolders Of(const std::string &Home, const std::optional<std::string> &ConfigHome,
                          const std::optional<std::string> &DataHome);
};

struct LutrisGame {
  std::string Prefix;                 // game: prefix:, a leading ~/ taken as the home folder
  std::optional<std::string> Exe;     // game: exe:, as written when absolute, else below the prefix
  LutrisRunner Runner;                // see LutrisGames
  std::string Default;                // runners/wine.yml of its settings folder
  bool OwnVersion = false;            // its Wine is its own wine: version:, not the default's
  std::vector<std::string> Arguments; // game: args, split as Lutris splits them
  // The game file's values, runners/wine.yml's and system.yml's, which give
  // the environment Lutris sets for the game.
  std::vector<YamlValue> Settings, Defaults, System;
};

// The games of the settings folders that name a prefix, each folder's in
// file-name order. A game's runner is that of its wine: version:, else of
// the default version in runners/wine.yml beside its games folder, else
// Lutris' own default (see LutrisRunnerOf); a wine: setting is the game's,
// else runners/wine.yml's. The environment of the client's game, as Lutris
// gives a wine game, worked out at its start (see LutrisStart):
// WINEARCH (game: arch, else the prefix's system.reg), WINEDEBUG (wine:
// show_debug, -all by default), WINEESYNC and WINEFSYNC 1, or 0 with
// PROTON_NO_ESYNC=1 or PROTON_NO_FSYNC=1 when wine: esync or fsync is off,
// PROTON_USE_WINED3D=1 when wine: dxvk is, WINEDLLOVERRIDES of wine:
// overrides and, unless wine: dxvk or vkd3d is off, of DXVK's and
// VKD3D-Proton's DLLs as native where the prefix holds theirs (Lutris puts
// them there), LD_LIBRARY_PATH of Lutris' runtime when it is there (see
// LutrisLibraryPath; system: disable_runtime and prefer_system_libs the
// game's, else runners/wine.yml's, else system.yml's), then system: env. A
// game file or
// runners/wine.yml that cannot be read (see ReadYamlFile) is added to Damaged.
std::vector<LutrisGame> LutrisGames(const LutrisFolders &Folders,
                                    std::vector<std::string> &Damaged);

// The start of a Windows client of a Lutris game, for the game whose prefix
// is the client's (see WinePrefixOf) or whose exe is in the client's
// folder: "<wine> <exe> <args> <replay>" in the game's prefix with its
// environment; for a Proton runner "umu-run <exe> <args> <replay>" with
// WINEPREFIX, PROTONPATH, GAMEID=umu-default and
// PROTON_VERB=waitforexitandrun as well, as Lutris starts it (a missing
// umu-run or build is the start's Fault, UmuNotFound or
// RunnerWineNotFound). nullopt for any
// other client. Raises SettingsFileDamaged, naming the file, when a game
// file cannot be read and no other game is the client's, or the client's
// game takes its Wine from a runners/wine.yml that cannot be read: its Wine
// is not known.
std::optional<ClientStart> LutrisStart(const ClientAt &Client);

} // namespace zandrel
