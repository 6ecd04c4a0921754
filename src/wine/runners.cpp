/*
 * Finds the wine executable and prefix that belong to a client, starting from the client's path.
 * RunnerOfClient takes the prefix from the path, asks for a bottle first, then walks the games
 * LutrisGames reads from each settings folder. Its result goes to WineProgram, which turns it into
 * an executable to start or raises an error. Nothing is cached, so each call reads the YAML files
 * again.
 */
#include "wine/runners.h"

#include "base/error.h"
#include "base/texts.h"
#include "platform/dirs.h"
#include "platform/platform.h"
#include "wine/wine_paths.h"
#include "wine/yaml_keys.h"

#include <algorithm>

namespace zandrel {
namespace {

// A file that cannot be read counts as one without values, so callers treat a missing key and a
// missing file alike.
std::vector<YamlValue> ReadYamlFile(const std::string &Path) {
  std::optional<std::string> Text = platform::ReadFileIfPossible(Path, MaxYamlSize);
  return Text ? ReadYamlValues(*Text) : std::vector<YamlValue>{};
}

// "/a/b" gives "/a"; "/a" and a name without a slash give an empty string. A final slash would use
// up the step ("/a/b/" gives "/a/b"), so BottleWine strips those first.
std::string ParentOf(const std::string &Path) {
  std::size_t Slash = Path.find_last_of('/');
  return Slash == std::string::npos ? std::string() : Path.substr(0, Slash);
}

std::string WithoutFinalSlashes(std::string Path) {
  while (Path.size() > 1 && Path.back() == '/')
    Path.pop_back();
  return Path;
}

// A version names a folder of runners/wine; "system" is Lutris' name for
// the wine on the PATH.
std::optional<std::string> LutrisWine(const LutrisFolders &Folders,
                                      const std::optional<std::string> &Version) {
  if (!Version || Version->empty() || *Version == "system")
    return std::nullopt;
  return Folders.Data + "/runners/wine/" + *Version + "/bin/wine";
}

// DefaultVersion must come from the same settings folder as the game's file.
std::optional<LutrisGame> LutrisGameOf(const LutrisFolders &Folders,
                                       const std::vector<YamlValue> &Values,
                                       const std::optional<std::string> &DefaultVersion) {
  std::optional<std::string> Prefix = FindYamlValue(Values, {"game", "prefix"});
  if (!Prefix || Prefix->empty())
    return std::nullopt;
  LutrisGame Game;
  // Taking the text from position 1 keeps the slash: with the home "/home/u", "~/Games/x/" becomes
  // "/home/u/Games/x". Prefix must be set before Exe, as a relative exe is joined to it.
  Game.Prefix = WithoutFinalSlashes(Prefix->substr(0, 2) == "~/" ? Folders.Home + Prefix->substr(1)
                                                                 : *Prefix);
  if (std::optional<std::string> Exe = FindYamlValue(Values, {"game", "exe"}); Exe && !Exe->empty())
    Game.Exe = Exe->front() == '/' ? *Exe : Game.Prefix + "/" + *Exe;
  // A version that is present but empty still wins over the default; LutrisWine then gives nullopt
  // for it.
  std::optional<std::string> Version = FindYamlValue(Values, {"wine", "version"});
  Game.Wine = LutrisWine(Folders, Version ? Version : DefaultVersion);
  return Game;
}

bool IsBottle(const std::string &Prefix) { return platform::FileExists(Prefix + "/bottle.yml"); }

bool SameFolder(const std::string &A, const std::string &B) {
  return platform::PathIdentity(A) == platform::PathIdentity(B);
}

} // namespace

LutrisFolders LutrisFolders::Of(const std::string &Home,
                                const std::optional<std::string> &ConfigHome,
                                const std::optional<std::string> &DataHome) {
  std::string Data = DataHome.value_or(Home + "/.local/share") + "/lutris";
  return {Home, {ConfigHome.value_or(Home + "/.config") + "/lutris", Data}, Data};
}

// The order matters: RunnerOfClient takes the first game that fits, so games of an earlier
// settings folder win over those of a later one.
std::vector<LutrisGame> LutrisGames(const LutrisFolders &Folders) {
  std::vector<LutrisGame> Games;
  for (const std::string &Settings : Folders.Settings) {
    std::optional<std::string> DefaultVersion =
        FindYamlValue(ReadYamlFile(Settings + "/runners/wine.yml"), {"wine", "version"});
    std::vector<std::string> Names;
    for (const platform::DirEntry &Entry : platform::ListDirectory(Settings + "/games"))
      if (!Entry.IsDirectory && Entry.Name.size() > 4 &&
          Entry.Name.compare(Entry.Name.size() - 4, 4, ".yml") == 0)
        Names.push_back(Entry.Name);
    // Sorting makes the result independent of the order in which the directory is listed.
    std::sort(Names.begin(), Names.end());
    for (const std::string &Name : Names)
      if (std::optional<LutrisGame> Game =
              LutrisGameOf(Folders, ReadYamlFile(Settings + "/games/" + Name), DefaultVersion))
        Games.push_back(std::move(*Game));
  }
  return Games;
}

std::optional<std::string> BottleWine(const std::string &Bottle, std::string_view BottleYml) {
  std::optional<std::string> Runner = FindYamlValue(ReadYamlValues(BottleYml), {"Runner"});
  if (!Runner || Runner->empty() || Runner->rfind("sys-", 0) == 0)
    return std::nullopt;
  // For "/d/bottles/Game/" the two steps up lead to "/d", hence "/d/runners/<runner>/bin/wine".
  return ParentOf(ParentOf(WithoutFinalSlashes(Bottle))) + "/runners/" + *Runner + "/bin/wine";
}

WineRunner RunnerOfClient(const std::string &Exe) {
  std::optional<std::string> Prefix = WinePrefixOf(Exe);
  // A bottle is settled here even when its runner comes out as nullopt; Lutris is not asked about
  // it.
  if (Prefix && IsBottle(*Prefix)) {
    std::string Yml =
        platform::ReadFileIfPossible(*Prefix + "/bottle.yml", MaxYamlSize).value_or("");
    return {Prefix, BottleWine(*Prefix, Yml)};
  }
  std::string Home = platform::GetEnvironment("HOME").value_or("");
  LutrisFolders Folders = LutrisFolders::Of(Home, platform::GetEnvironment("XDG_CONFIG_HOME"),
                                            platform::GetEnvironment("XDG_DATA_HOME"));
  for (LutrisGame &Game : LutrisGames(Folders)) {
    if (Prefix && SameFolder(Game.Prefix, *Prefix))
      return {Prefix, Game.Wine};
    // The game's prefix is returned here, so a client whose path shows no prefix can still get
    // one.
    if (Game.Exe && SameFolder(ParentOf(*Game.Exe), ParentOf(Exe)))
      return {Game.Prefix, Game.Wine};
  }
  return {Prefix, std::nullopt};
}

std::string WineProgram(const WineRunner &Runner) {
  if (Runner.Wine) {
    // The check belongs here because LutrisWine and BottleWine only build a path, without looking
    // whether it exists.
    if (!platform::FileExists(*Runner.Wine))
      throw Error(texts::RunnerWineNotFoundText(*Runner.Wine));
    return *Runner.Wine;
  }
  std::optional<std::string> Wine = platform::FindOnPath("wine");
  if (!Wine)
    throw Error(texts::WineNotFound.str());
  return *Wine;
}

} // namespace zandrel
