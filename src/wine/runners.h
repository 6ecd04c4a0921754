#pragma once

// Which Wine starts a prefix's programs: the one the tool that keeps the
// prefix (Lutris, Bottles) starts them with, else the wine on the PATH. A
// prefix started with a Wine other than its own can be upgraded by it and
// broken.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

struct WineRunner {
  std::optional<std::string> Prefix; // the client's WINEPREFIX; nullopt: wine's own default
  std::optional<std::string> Wine;   // the runner's wine; nullopt: the wine on the PATH
};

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
  std::string Prefix;              // game: prefix:, a leading ~/ taken as the home folder
  std::optional<std::string> Exe;  // game: exe:, as written when absolute, else below the prefix
  std::optional<std::string> Wine; // see LutrisGames
};

// The games of the settings folders that name a prefix, each folder's in
// file-name order. A game's Wine is that of its wine: version:, else of the
// default version in runners/wine.yml beside its games folder; nullopt
// (the wine on the PATH) without either or for the version "system". The
// Wine is named whether it exists or not.
std::vector<LutrisGame> LutrisGames(const LutrisFolders &Folders);

// The wine of the runner a bottle's bottle.yml names (its top-level
// Runner:), in the runners folder beside the bottles folder:
// <bottle>/../../runners/<runner>/bin/wine; nullopt (the wine on the PATH)
// for none and for the system's (sys-wine-...).
std::optional<std::string> BottleWine(const std::string &Bottle, std::string_view BottleYml);

// The prefix and Wine of a client, by its full path: a bottle's runner when
// its prefix (see WinePrefixOf) holds a bottle.yml; else the Lutris game's
// whose prefix is the client's or whose exe is in the client's folder (the
// Lutris folders taken from the environment); else its own prefix, if any,
// and the wine on the PATH.
WineRunner RunnerOfClient(const std::string &Exe);

// The wine program that starts the runner's programs: the runner's own, or
// the one on the PATH when it names none. Raises RunnerWineNotFound with
// the path when the runner's own is missing, rather than start the prefix
// with another, and WineNotFound when the PATH has none.
std::string WineProgram(const WineRunner &Runner);

} // namespace zandrel
