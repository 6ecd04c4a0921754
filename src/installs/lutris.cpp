#include "installs/lutris.h"

#include "installs/wine_start.h"
#include "installs/yaml_keys.h"
#include "platform/dirs.h"
#include "wine/wine_paths.h"

#include <algorithm>

namespace zandrel {
namespace {

// A version names a folder of runners/wine; "system" is Lutris' name for
// the wine on the PATH.
std::optional<std::string> LutrisWine(const LutrisFolders &Folders,
                                      const std::optional<std::string> &Version) {
  if (!Version || Version->empty() || *Version == "system")
    return std::nullopt;
  return Folders.Data + "/runners/wine/" + *Version + "/bin/wine";
}

std::optional<LutrisGame> LutrisGameOf(const LutrisFolders &Folders,
                                       const std::vector<YamlValue> &Values,
                                       const std::optional<std::string> &DefaultVersion) {
  std::optional<std::string> Prefix = FindYamlValue(Values, {"game", "prefix"});
  if (!Prefix || Prefix->empty())
    return std::nullopt;
  LutrisGame Game;
  Game.Prefix = WithoutFinalSlashes(Prefix->substr(0, 2) == "~/" ? Folders.Home + Prefix->substr(1)
                                                                 : *Prefix);
  if (std::optional<std::string> Exe = FindYamlValue(Values, {"game", "exe"}); Exe && !Exe->empty())
    Game.Exe = Exe->front() == '/' ? *Exe : Game.Prefix + "/" + *Exe;
  std::optional<std::string> Version = FindYamlValue(Values, {"wine", "version"});
  Game.Wine = LutrisWine(Folders, Version ? Version : DefaultVersion);
  return Game;
}

LutrisFolders FoldersOfHome(const HomeFolders &Home) {
  return LutrisFolders::Of(Home.Home.value_or(""), Home.ConfigHome, Home.DataHome);
}

bool SameFolder(const std::string &A, const std::string &B) {
  return platform::PathIdentity(A) == platform::PathIdentity(B);
}

// Before ~/Games, where Lutris makes them: a client's row then names its
// prefix as the game's settings do. The folders of the games' executables
// are tried after every prefix.
void AddLutrisPlaces(const HomeFolders &Home, KindPlaces &Places) {
  if (!Home.Home)
    return;
  std::vector<LutrisGame> Games = LutrisGames(FoldersOfHome(Home));
  for (const LutrisGame &Game : Games)
    Places.Prefixes.push_back({Game.Prefix, false, ""});
  Places.Prefixes.push_back({*Home.Home + "/Games", true, ""});
  for (const LutrisGame &Game : Games)
    if (Game.Exe)
      Places.ClientFolders.push_back(ParentFolder(*Game.Exe));
}

} // namespace

LutrisFolders LutrisFolders::Of(const std::string &Home,
                                const std::optional<std::string> &ConfigHome,
                                const std::optional<std::string> &DataHome) {
  std::string Data = DataHome.value_or(Home + "/.local/share") + "/lutris";
  return {Home, {ConfigHome.value_or(Home + "/.config") + "/lutris", Data}, Data};
}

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
    std::sort(Names.begin(), Names.end());
    for (const std::string &Name : Names)
      if (std::optional<LutrisGame> Game =
              LutrisGameOf(Folders, ReadYamlFile(Settings + "/games/" + Name), DefaultVersion))
        Games.push_back(std::move(*Game));
  }
  return Games;
}

std::optional<ClientStart> LutrisStart(const ClientAt &Client) {
  if (!Client.WindowsProgram)
    return std::nullopt;
  std::optional<std::string> Prefix = WinePrefixOf(Client.FullExe);
  for (LutrisGame &Game : LutrisGames(FoldersOfHome(Client.Home))) {
    if (Prefix && SameFolder(Game.Prefix, *Prefix))
      return WineStart({Prefix, Game.Wine}, Client);
    if (Game.Exe && SameFolder(ParentFolder(*Game.Exe), ParentFolder(Client.FullExe)))
      return WineStart({Game.Prefix, Game.Wine}, Client);
  }
  return std::nullopt;
}

const InstallKind LutrisKind = {LutrisStart, AddLutrisPlaces};

} // namespace zandrel
