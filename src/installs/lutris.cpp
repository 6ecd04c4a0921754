/*
 * Matches a Windows client to a game in Lutris's settings and turns that game's YAML into a start.
 * LutrisGames reads both settings folders into LutrisGame values, each carrying its own, the
 * runner's and the system's settings. LutrisStart picks the first game that shares the client's
 * prefix or executable folder, and GameStart then builds the environment and goes through umu or
 * plain Wine. The environment is built only after a match, because it reads the prefix's registry
 * and DLLs. AddLutrisPlaces uses the same list of games to tell set-up where to look.
 */
#include "installs/lutris.h"

#include "base/case_fold.h"
#include "base/texts.h"
#include "installs/lutris_runtime.h"
#include "installs/wine_start.h"
#include "installs/yaml_keys.h"
#include "platform/dirs.h"
#include "wine/wine_paths.h"

#include <algorithm>

namespace zandrel {
namespace {

// A setting of the wine runner: the game's, else runners/wine.yml's.
std::optional<std::string> WineSetting(const std::vector<YamlValue> &Game,
                                       const std::vector<YamlValue> &Default,
                                       std::string_view Key) {
  // Presence decides, not content: a value the game holds hides the runner's even when it is
  // empty.
  std::optional<std::string> Value = FindYamlValue(Game, {"wine", Key});
  return Value ? Value : FindYamlValue(Default, {"wine", Key});
}

// A setting of the system: the game's, else runners/wine.yml's, else
// system.yml's.
std::optional<std::string> SystemSetting(const LutrisGame &Game, std::string_view Key) {
  // The three lists are asked from the most specific to the most general, and the first that has
  // the key ends the search.
  for (const std::vector<YamlValue> *Values : {&Game.Settings, &Game.Defaults, &Game.System})
    if (std::optional<std::string> Value = FindYamlValue(*Values, {"system", Key}))
      return Value;
  return std::nullopt;
}

// An unset option is not off, so esync, fsync, dxvk and vkd3d count as on until a setting says
// otherwise.
bool IsOff(const std::optional<std::string> &Value) {
  if (!Value)
    return false;
  std::string Lower = AsciiLowered(*Value);
  return Lower == "false" || Lower == "no" || Lower == "off" || Lower == "0";
}

// A YAML value Python takes as true; Default when there is none.
bool IsOn(const std::optional<std::string> &Value, bool Default) {
  // Default stands in only for a missing value; one that is there but empty, "null" or "~" is
  // false even when Default is true.
  if (!Value)
    return Default;
  std::string Lower = AsciiLowered(*Value);
  return !IsOff(Value) && !Lower.empty() && Lower != "null" && Lower != "~";
}

// Wine's builtin DLLs say so at 0x40; DXVK's are the others.
bool HoldsOwnDll(const std::string &Prefix, const std::string &Dll) {
  // 0x61 bytes are asked for so that a full head passes the size test and covers the mark at 0x40.
  // A shorter head counts as no DLL of the prefix's own, so it gets no override.
  std::string Head = platform::HeadOf(Prefix + "/drive_c/windows/system32/" + Dll, 0x61);
  return Head.size() > 0x60 && Head.compare(0x40, 4, "Wine") != 0;
}

// The prefix's architecture, as Wine writes it in the first lines of
// system.reg.
std::optional<std::string> PrefixArch(const std::string &Prefix) {
  // Only a mark that starts within the first 512 bytes or so is taken, so the same text further
  // down in the registry is not mistaken for the header.
  std::string Reg = platform::HeadOf(Prefix + "/system.reg", 1024);
  std::size_t At = Reg.find("#arch=");
  if (At == std::string::npos || At > 512)
    return std::nullopt;
  // The mark "#arch=" is 6 characters long: for "#arch=win64" and a line end, At + 6 is where
  // "win64" starts and End - At - 6 is 5. Without a line end the rest of the head is taken.
  std::size_t End = Reg.find_first_of("\r\n", At);
  return Reg.substr(At + 6, End == std::string::npos ? End : End - At - 6);
}

// Collects the overrides written in the settings and those for DXVK's and VKD3D's DLLs found in
// the prefix, then writes them group by group as one WINEDLLOVERRIDES value; empty when there are
// none.
std::string DllOverrides(const std::vector<YamlValue> &Game, const std::vector<YamlValue> &Default,
                         const std::string &Prefix) {
  // Lutris groups the DLLs by their value, in this order.
  const std::string_view Values[] = {"n,b", "b,n", "b", "n", "d", ""};
  std::vector<std::vector<std::string>> Groups(std::size(Values));
  auto Add = [&](const std::string &Dll, const std::string &Value) {
    // "native,builtin" is "n,b"; "disabled" is "".
    std::string Short;
    // Walks the value word by word: "native, builtin" takes 6 characters as n, then the comma,
    // drops the blank, and takes 7 as b, giving "n,b". "disabled" is passed over and adds nothing,
    // which leaves "".
    for (std::size_t At = 0; At < Value.size();) {
      std::string_view Rest = std::string_view(Value).substr(At);
      std::size_t Taken = 1;
      if (Rest.rfind("builtin", 0) == 0 || Rest.rfind("native", 0) == 0)
        Taken = Rest[0] == 'b' ? 7 : 6;
      else if (Rest.rfind("disabled", 0) == 0)
        Taken = 8;
      if (Taken > 1 && Taken < 8)
        Short += Rest[0];
      else if (Taken == 1 && Rest[0] != ' ')
        Short += Rest[0];
      At += Taken;
    }
    // A value whose short form is none of the six finds no group, so its DLL gets no override.
    for (std::size_t I = 0; I < std::size(Values); ++I)
      if (Short == Values[I])
        Groups[I].push_back(Dll);
  };
  for (const std::vector<YamlValue> *Values_ : {&Default, &Game})
    for (const auto &[Dll, Value] : YamlEntries(*Values_, {"wine", "overrides"}))
      Add(Dll, Value);
  // Forced to native only where the prefix really holds a DLL that is not Wine's builtin; naming a
  // missing one would leave Wine without a DLL to load.
  if (!IsOff(WineSetting(Game, Default, "dxvk")))
    for (const char *Dll : {"d3d10core", "d3d11", "d3d9", "dxgi"})
      if (HoldsOwnDll(Prefix, std::string(Dll) + ".dll"))
        Add(Dll, "n");
  if (!IsOff(WineSetting(Game, Default, "vkd3d")))
    for (const char *Dll : {"d3d12", "d3d12core"})
      if (HoldsOwnDll(Prefix, std::string(Dll) + ".dll"))
        Add(Dll, "n");
  // Groups without DLLs give no text, and the ';' goes only between groups that have some.
  std::string Text;
  for (std::size_t I = 0; I < std::size(Values); ++I)
    if (std::string Group = OverridesOf(Groups[I], Values[I]); !Group.empty())
      Text += (Text.empty() ? "" : ";") + Group;
  return Text;
}

std::vector<std::string> LutrisEnvironment(const std::vector<YamlValue> &Game,
                                           const std::vector<YamlValue> &Default,
                                           const std::string &Prefix,
                                           const std::optional<std::string> &LibraryPath) {
  // Variables are appended and never replaced here, so the order matters when a name occurs twice:
  // the derived ones come first, then the runner's env, then the game's.
  std::vector<std::string> Environment;
  // The prefix's registry is read only when the game has no arch key. An arch that is present but
  // empty adds no WINEARCH.
  std::optional<std::string> Arch = FindYamlValue(Game, {"game", "arch"});
  if (!Arch)
    Arch = PrefixArch(Prefix);
  if (Arch && !Arch->empty())
    Environment.push_back("WINEARCH=" + *Arch);
  // Wine's debug output is silenced unless a setting asks for it; "inherit" adds no WINEDEBUG, so
  // the list leaves that variable alone.
  std::string Debug = WineSetting(Game, Default, "show_debug").value_or("-all");
  if (Debug != "inherit")
    Environment.push_back("WINEDEBUG=" + Debug);
  // Off is told to Wine, and to Proton in its own words.
  auto Sync = [&](std::string_view Key, const std::string &Wine, const std::string &NoProton) {
    bool Off = IsOff(WineSetting(Game, Default, Key));
    Environment.push_back(Wine + (Off ? "=0" : "=1"));
    if (Off)
      Environment.push_back(NoProton + "=1");
  };
  // With esync unset this adds WINEESYNC=1 alone; with "false" it adds WINEESYNC=0 and
  // PROTON_NO_ESYNC=1. Fsync works alike.
  Sync("esync", "WINEESYNC", "PROTON_NO_ESYNC");
  Sync("fsync", "WINEFSYNC", "PROTON_NO_FSYNC");
  if (IsOff(WineSetting(Game, Default, "dxvk")))
    Environment.push_back("PROTON_USE_WINED3D=1");
  if (std::string Overrides = DllOverrides(Game, Default, Prefix); !Overrides.empty())
    Environment.push_back("WINEDLLOVERRIDES=" + Overrides);
  if (LibraryPath)
    Environment.push_back("LD_LIBRARY_PATH=" + *LibraryPath);
  std::vector<std::pair<std::string, std::string>> Variables =
      YamlEntries(Default, {"system", "env"});
  for (auto &Entry : YamlEntries(Game, {"system", "env"}))
    Variables.push_back(std::move(Entry));
  // A name that is empty or holds '=' is skipped: "A=B" with value "C" would be read back as A
  // with the value "B=C".
  for (const auto &[Name, Value] : Variables)
    if (!Name.empty() && Name.find('=') == std::string::npos)
      Environment.push_back(Name + "=" + Value);
  return Environment;
}

// Builds a game from one settings file, with the runner's values as fallback. A file without a
// prefix gives nullopt, since there is nothing to start the client in. Default and System are left
// for LutrisGames to fill in.
std::optional<LutrisGame> LutrisGameOf(const LutrisFolders &Folders,
                                       const std::vector<YamlValue> &Values,
                                       const std::vector<YamlValue> &Default) {
  std::optional<std::string> Prefix = FindYamlValue(Values, {"game", "prefix"});
  if (!Prefix || Prefix->empty())
    return std::nullopt;
  LutrisGame Game;
  // substr(1) keeps the slash of "~/": with the home /home/u, "~/Games/app/" becomes
  // /home/u/Games/app/ and then loses its final slash, so that paths can be joined to it with "/".
  Game.Prefix = WithoutFinalSlashes(Prefix->substr(0, 2) == "~/" ? Folders.Home + Prefix->substr(1)
                                                                 : *Prefix);
  // A relative exe is taken from the prefix: "drive_c/app/client.exe" becomes
  // <prefix>/drive_c/app/client.exe. Without one the game can be matched by its prefix alone.
  if (std::optional<std::string> Exe = FindYamlValue(Values, {"game", "exe"}); Exe && !Exe->empty())
    Game.Exe = Exe->front() == '/' ? *Exe : Game.Prefix + "/" + *Exe;
  // OwnVersion remembers whether the game itself chose its Wine build. LutrisStart needs it to
  // tell whether a damaged runners/wine.yml could have changed that choice.
  std::optional<std::string> Own = FindYamlValue(Values, {"wine", "version"});
  Game.OwnVersion = Own && !Own->empty();
  std::optional<std::string> Version =
      Game.OwnVersion ? Own : FindYamlValue(Default, {"wine", "version"});
  Game.Runner = LutrisRunnerOf(
      Folders.Data, Version && !Version->empty() ? *Version : std::string(LutrisDefaultVersion),
      WineSetting(Values, Default, "custom_wine_path"));
  // The arguments are split into words here because the command is kept as a list.
  Game.Arguments = ShellWords(FindYamlValue(Values, {"game", "args"}).value_or(""));
  Game.Settings = Values;
  Game.Defaults = Default;
  return Game;
}

// Where Lutris looks for umu: the PATH, then the places it installs it.
std::optional<std::string> FindUmu(const LutrisFolders &Folders) {
  if (std::optional<std::string> Umu = platform::FindOnPath("umu-run"))
    return Umu;
  for (std::string Folder : {std::string("/usr/local/share"), std::string("/usr/share"),
                             std::string("/opt"), Folders.Data + "/runtime"})
    if (platform::FileExists(Folder + "/umu/umu_run.py"))
      return Folder + "/umu/umu_run.py";
  return std::nullopt;
}

// A Proton runner's start: umu makes the prefix a Proton one, whose
// programs run as steamuser.
ClientStart UmuStart(const LutrisGame &Game, const std::vector<std::string> &Environment,
                     const std::string &Prefix, const ClientAt &Client,
                     const LutrisFolders &Folders) {
  ClientStart Start;
  Start.UnderWine = true;
  Start.Prefix = Prefix;
  Start.TempPath = ProtonUserTemp(Prefix);
  Start.Replay = WindowsPathForWine(platform::FullPathName(Client.Replay), Start.Prefix);
  std::optional<std::string> Umu = FindUmu(Folders);
  // A missing program is kept as the Fault instead of being thrown, so that the start can still be
  // worked out and LaunchClient raises it. "GE-Proton" names no folder on this disk, so there is
  // no proton file to check.
  if (!Umu)
    Start.Fault = Error(Str(texts::UmuNotFound));
  else if (Game.Runner.ProtonPath != "GE-Proton" &&
           !platform::FileExists(Game.Runner.ProtonPath + "/proton"))
    Start.Fault = Error(texts::RunnerWineNotFoundText(Game.Runner.ProtonPath));
  Start.Command.Arguments = {Umu.value_or("umu-run"), Client.Exe};
  Start.Programs = {{Start.Command.Arguments.front(), StartedProgram::UmuRun}};
  // umu hands the client on to the build's Proton; "GE-Proton" is one it
  // fetches itself.
  if (Game.Runner.ProtonPath != "GE-Proton")
    Start.Programs.push_back({Game.Runner.ProtonPath + "/proton", StartedProgram::Proton});
  Start.Command.Arguments.insert(Start.Command.Arguments.end(), Game.Arguments.begin(),
                                 Game.Arguments.end());
  // The replay has to stay the last argument, after the game's own: WithReplay overwrites
  // Arguments.back() when a copy takes its place.
  Start.Command.Arguments.push_back(Start.Replay);
  Start.Command.Environment = {"WINEPREFIX=" + Prefix, "GAMEID=umu-default",
                               "PROTONPATH=" + Game.Runner.ProtonPath,
                               "PROTON_VERB=waitforexitandrun"};
  // Watches for a WINEARCH from the game, the prefix or the env settings; win64 is added only when
  // none of them gave one.
  bool Arch = false;
  for (const std::string &Variable : Environment) {
    Arch = Arch || Variable.rfind("WINEARCH=", 0) == 0;
    Start.Command.Environment.push_back(Variable);
  }
  if (!Arch)
    Start.Command.Environment.push_back("WINEARCH=win64");
  // Done on the finished list, so that a WINEDLLOVERRIDES from the settings is already in it.
  Start.Command.Environment = WithMenuBuilderOff(std::move(Start.Command.Environment));
  // umu runs Proton in the Steam Linux Runtime's container.
  if (Client.Home.Home)
    Start.SharedFolders.push_back(*Client.Home.Home);
  // NeedsCopy compares the replay's path with these folders. The prefix is listed by itself
  // because it may lie outside the home; a replay in, say, /var/tmp is under none of them and gets
  // a link or a copy.
  Start.SharedFolders.insert(Start.SharedFolders.end(), {Prefix, "/media", "/mnt"});
  return Start;
}

// The folder Lutris takes the Wine build's libraries from: two above the
// program it starts, or the wine of the Proton build umu is given.
std::optional<std::string> WineFolderOf(const LutrisGame &Game, const LutrisFolders &Folders) {
  // Which file stands for the build depends on the runner. For a build given by its folder, dist
  // is tried before files, and with neither there is no folder. For "GE-Proton", whose folder is
  // not known here, the path of umu itself is used.
  std::optional<std::string> Program;
  if (Game.Runner.Type == LutrisRunner::Kind::PathWine)
    Program = platform::FindOnPath("wine");
  else if (Game.Runner.Type == LutrisRunner::Kind::Wine)
    Program = Game.Runner.Wine;
  else if (Game.Runner.ProtonPath == "GE-Proton")
    Program = FindUmu(Folders);
  else
    for (const char *Files : {"/dist/bin/wine", "/files/bin/wine"})
      if (!Program && platform::FileExists(Game.Runner.ProtonPath + Files))
        Program = Game.Runner.ProtonPath + Files;
  // For /opt/build/bin/wine the first parent is /opt/build/bin and the second /opt/build, the
  // folder wanted.
  return Program ? std::optional(ParentFolder(ParentFolder(*Program))) : std::nullopt;
}

// The runtime's library path, when the runtime is there and neither
// LUTRIS_RUNTIME nor the system's disable_runtime turns it off.
std::optional<std::string> RuntimeLibraryPath(const LutrisGame &Game,
                                              const LutrisFolders &Folders) {
  std::string Runtime = Folders.Data + "/runtime";
  // Unset reads as empty, which does not turn the runtime off; only "0" and "off" in any case do.
  std::string Disabled = AsciiLowered(platform::GetEnvironment("LUTRIS_RUNTIME").value_or(""));
  if (Disabled == "0" || Disabled == "off" || IsOn(SystemSetting(Game, "disable_runtime"), false) ||
      !platform::DirectoryExists(Runtime))
    return std::nullopt;
  // With the setting absent the system's libraries are preferred. The ldconfig listing is fetched
  // only in that case and is otherwise passed as empty.
  bool PreferSystem = IsOn(SystemSetting(Game, "prefer_system_libs"), true);
  return LutrisLibraryPath({.Runtime = Runtime,
                            .WineFolder = WineFolderOf(Game, Folders),
                            .PreferSystem = PreferSystem,
                            .Listing = PreferSystem ? LdconfigListing() : "",
                            .Root = "",
                            .Inherited = platform::GetEnvironment("LD_LIBRARY_PATH")});
}

// Prefix is passed beside Game because LutrisStart may have found it from the client's own path,
// spelled differently from the game's settings.
ClientStart GameStart(const LutrisGame &Game, const std::string &Prefix, const ClientAt &Client,
                      const LutrisFolders &Folders) {
  // Read for the client's game alone: it looks into the prefix's files.
  std::vector<std::string> Environment =
      LutrisEnvironment(Game.Settings, Game.Defaults, Prefix, RuntimeLibraryPath(Game, Folders));
  if (Game.Runner.Type == LutrisRunner::Kind::Umu)
    return UmuStart(Game, Environment, Prefix, Client, Folders);
  std::optional<std::string> Wine;
  // Stays nullopt for a PathWine runner, which names no wine file of its own.
  if (Game.Runner.Type == LutrisRunner::Kind::Wine)
    Wine = Game.Runner.Wine;
  return WineStart({Prefix, Wine, Environment, Game.Arguments}, Client);
}

LutrisFolders FoldersOfHome(const HomeFolders &Home) {
  return LutrisFolders::Of(Home.Home.value_or(""), Home.ConfigHome, Home.DataHome);
}

// Compares identities and not spellings, since the settings and the client's row may write the
// same folder differently.
bool SameFolder(const std::string &A, const std::string &B) {
  return platform::PathIdentity(A) == platform::PathIdentity(B);
}

// Before ~/Games, where Lutris makes them: a client's row then names its
// prefix as the game's settings do. The folders of the games' executables
// are tried after every prefix.
void AddLutrisPlaces(const HomeFolders &Home, KindPlaces &Places) {
  // Without a home the paths of the settings would start at the root, so no places are added.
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

// Both the config and the data folder are searched for settings, in that order. With the home
// /home/u and no XDG folders they are /home/u/.config/lutris and /home/u/.local/share/lutris; the
// second also holds the runtime.
LutrisFolders LutrisFolders::Of(const std::string &Home,
                                const std::optional<std::string> &ConfigHome,
                                const std::optional<std::string> &DataHome) {
  std::string Data = DataHome.value_or(Home + "/.local/share") + "/lutris";
  return {Home, {ConfigHome.value_or(Home + "/.config") + "/lutris", Data}, Data};
}

// Damaged files do not stop the reading: their paths are added to Damaged and the caller decides
// whether they matter for its client.
std::vector<LutrisGame> LutrisGames(const LutrisFolders &Folders,
                                    std::vector<std::string> &Damaged) {
  std::vector<LutrisGame> Games;
  for (const std::string &Settings : Folders.Settings) {
    std::string Default = Settings + "/runners/wine.yml";
    // Read once for each settings folder and shared by its games, so a game falls back only to the
    // wine.yml beside it.
    YamlFile Runner = ReadYamlFile(Default);
    if (Runner.Damaged)
      Damaged.push_back(Default);
    // Its options touch only the runtime's library path: one that cannot
    // be read is taken as none.
    std::vector<YamlValue> System = ReadYamlFile(Settings + "/system.yml").Values;

    std::vector<std::string> Names;
    // The size test comes first because compare needs at least 4 characters; a file named just
    // ".yml" is left out too.
    for (const platform::DirEntry &Entry : platform::ListDirectory(Settings + "/games"))
      if (!Entry.IsDirectory && Entry.Name.size() > 4 &&
          Entry.Name.compare(Entry.Name.size() - 4, 4, ".yml") == 0)
        Names.push_back(Entry.Name);
    // LutrisStart takes the first game that matches, so the names are sorted to keep that choice
    // independent of the order the directory is listed in.
    std::sort(Names.begin(), Names.end());
    for (const std::string &Name : Names) {
      YamlFile File = ReadYamlFile(Settings + "/games/" + Name);
      if (File.Damaged)
        Damaged.push_back(Settings + "/games/" + Name);
      if (std::optional<LutrisGame> Game = LutrisGameOf(Folders, File.Values, Runner.Values)) {
        Game->Default = Default;
        Game->System = System;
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
    // The prefix match keeps the client's own prefix. The second match serves a client installed
    // outside the prefix: for /games/app/client.exe, a game whose exe lies in /games/app gives its
    // prefix.
    std::optional<std::string> GamePrefix;
    if (Prefix && SameFolder(Game.Prefix, *Prefix))
      GamePrefix = Prefix;
    else if (Game.Exe && SameFolder(ParentFolder(*Game.Exe), ParentFolder(Client.FullExe)))
      GamePrefix = Game.Prefix;
    if (!GamePrefix)
      continue;
    // A damaged wine.yml is an error only when the build would have come from it; going on would
    // start the client with the default build in place of the one set there. A game with its own
    // version starts all the same.
    if (!Game.OwnVersion &&
        std::find(Damaged.begin(), Damaged.end(), Game.Default) != Damaged.end())
      throw Error(Str(texts::SettingsFileDamaged) + "\r\n" + Game.Default);
    return GameStart(Game, *GamePrefix, Client, FoldersOfHome(Client.Home));
  }
  // A game file that cannot be read may be the client's.
  for (const std::string &File : Damaged)
    if (File.find("/games/") != std::string::npos)
      throw Error(Str(texts::SettingsFileDamaged) + "\r\n" + File);
  // Also reached when only a runners/wine.yml was damaged: no game matched, so that file has no
  // bearing on this client and the next kind is asked.
  return std::nullopt;
}

const InstallKind LutrisKind = {LutrisStart, AddLutrisPlaces};

} // namespace zandrel
