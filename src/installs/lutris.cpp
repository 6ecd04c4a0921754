#include "installs/lutris.h"

#include "base/texts.h"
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
  Game.OwnVersion = Version.has_value();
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
  std::vector<std::string> Damaged;
  std::vector<LutrisGame> Games = LutrisGames(FoldersOfHome(Home), Damaged);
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

std::vector<LutrisGame> LutrisGames(const LutrisFolders &Folders,
                                    std::vector<std::string> &Damaged) {
  std::vector<LutrisGame> Games;
  for (const std::string &Settings : Folders.Settings) {
    std::string Default = Settings + "/runners/wine.yml";
    YamlFile Runner = ReadYamlFile(Default);
    if (Runner.Damaged)
      Damaged.push_back(Default);
    std::optional<std::string> DefaultVersion = FindYamlValue(Runner.Values, {"wine", "version"});
    std::vector<std::string> Names;
    for (const platform::DirEntry &Entry : platform::ListDirectory(Settings + "/games"))
      if (!Entry.IsDirectory && Entry.Name.size() > 4 &&
          Entry.Name.compare(Entry.Name.size() - 4, 4, ".yml") == 0)
        Names.push_back(Entry.Name);
    std::sort(Names.begin(), Names.end());
    for (const std::string &Name : Names) {
      YamlFile File = ReadYamlFile(Settings + "/games/" + Name);
      if (File.Damaged)
        Damaged.push_back(Settings + "/games/" + Name);
      if (std::optional<LutrisGame> Game = LutrisGameOf(Folders, File.Values, DefaultVersion)) {
        Game->Default = Default;
        Games.push_back(std::move(*Game));
      }
    }
  }
  return Games;
}

std::optional<ClientStart> LutrisStart(const ClientAt &Client) {
  if (!Client.WindowsProgram)
    return std::nullopt;
  std::optional<std::string> Prefix = WinePrefixOf(Client.FullExe);
  std::vector<std::string> Damaged;
  for (LutrisGame &Game : LutrisGames(FoldersOfHome(Client.Home), Damaged)) {
    std::optional<std::string> GamePrefix;
    if (Prefix && SameFolder(Game.Prefix, *Prefix))
      GamePrefix = Prefix;
    else if (Game.Exe && SameFolder(ParentFolder(*Game.Exe), ParentFolder(Client.FullExe)))
      GamePrefix = Game.Prefix;
    if (!GamePrefix)
      continue;
    if (!Game.OwnVersion &&
        std::find(Damaged.begin(), Damaged.end(), Game.Default) != Damaged.end())
      throw Error(texts::SettingsFileDamaged.str() + "\r\n" + Game.Default);
    return WineStart({GamePrefix, Game.Wine, {}, {}}, Client);
  }
  // A game file that cannot be read may be the client's.
  for (const std::string &File : Damaged)
    if (File.find("/games/") != std::string::npos)
      throw Error(texts::SettingsFileDamaged.str() + "\r\n" + File);
  return std::nullopt;
}

const InstallKind LutrisKind = {LutrisStart, AddLutrisPlaces};

} // namespace zandrel
