/*
 * Recognises a game client that lies in a Bottles bottle and works out how to start it, and names
 * the folders where bottles are looked for. BottleStart finds the Wine prefix, reads its
 * bottle.yml and then takes one of two ways. A bottle of the Flatpak app is started by bottles-cli
 * inside the sandbox; for another bottle the Wine binary, library folders and environment are
 * worked out here and passed to WineStart. BottlesKind at the end hands both entry points to the
 * rest of the program.
 */
#include "installs/bottles.h"

#include "base/command_line.h"
#include "base/texts.h"
#include "installs/steam_vdf.h"
#include "installs/wine_start.h"
#include "platform/dirs.h"
#include "wine/wine_paths.h"
#include "wine/wine_prefix.h"

#include <algorithm>
#include <iterator>

namespace zandrel {
namespace {

// FlatpakBottles below spells the same id inside its path, so the two have to change together.
constexpr std::string_view FlatpakApp = "com.usebottles.bottles";
// Where the Flatpak keeps its bottles, below the home.
constexpr std::string_view FlatpakBottles = "/.var/app/com.usebottles.bottles/data/bottles/bottles";
// Far above a real wineserver (a few MB), which is read only for ntsync.
constexpr std::size_t MaxWineserverSize = 64 * 1024 * 1024;

// Bottles from Flathub keeps its data in the app's own folder.
void AddBottlesPlaces(const HomeFolders &Home, KindPlaces &Places) {
  // Both places are built from the home folder, so without one there is nothing to add.
  if (!Home.Home)
    return;
  Places.Prefixes.push_back({Home.DataFolder() + "/bottles/bottles", true, ""});
  Places.Prefixes.push_back({*Home.Home + std::string(FlatpakBottles), true, ""});
}

// A start's variables as Bottles' WineEnv keeps them: over our own
// environment, which a name set here hides.
class Variables {
public:
  explicit Variables(const InheritedVariable &AInherited) : Inherited(AInherited) {}

  // Looks at the names set here first and only then at the inherited environment, which is how an
  // entry hides an inherited value.
  std::optional<std::string> Get(const std::string &Name) const {
    auto Known = Find(Name);
    return Known != Entries.end() ? std::optional(Known->second) : Inherited(Name);
  }
  void Set(const std::string &Name, std::string Value) {
    // Replacing in place keeps each name in the list once, at the position where it was first set.
    auto Known = Find(Name);
    if (Known != Entries.end())
      Known->second = std::move(Value);
    else
      Entries.emplace_back(Name, std::move(Value));
  }
  // Bottles' add without override: a name already set stays as it is.
  void Add(const std::string &Name, std::string Value) {
    // Get also sees the inherited environment, so a variable the user has exported blocks the
    // addition too. It then does not show up in List, as it is not an entry of ours.
    if (!Get(Name))
      Set(Name, std::move(Value));
  }
  // Puts the new value after the old one, inherited or set here: "/a" and "/b" with ":" give
  // "/a:/b". The result becomes an entry of its own and so hides the inherited value.
  void Concat(const std::string &Name, const std::string &Value, std::string_view Separator) {
    std::optional<std::string> Old = Get(Name);
    Set(Name, Old ? *Old + std::string(Separator) + Value : Value);
  }
  // Drops only an entry set here; an inherited variable of that name becomes visible to Get again.
  void Remove(const std::string &Name) {
    auto Known = Find(Name);
    if (Known != Entries.end())
      Entries.erase(Known);
  }
  // Holds the changes alone, as NAME=value in the order they were set; inherited variables are not
  // repeated.
  std::vector<std::string> List() const {
    std::vector<std::string> Result;
    for (const auto &[Name, Value] : Entries)
      Result.push_back(Name + "=" + Value);
    return Result;
  }

private:
  using Entry = std::pair<std::string, std::string>;
  std::vector<Entry>::const_iterator Find(const std::string &Name) const {
    return std::find_if(Entries.begin(), Entries.end(),
                        [&](const Entry &E) { return E.first == Name; });
  }
  std::vector<Entry>::iterator Find(const std::string &Name) {
    return std::find_if(Entries.begin(), Entries.end(),
                        [&](const Entry &E) { return E.first == Name; });
  }
  // A reference, so the function passed to the constructor has to outlive this object.
  const InheritedVariable &Inherited;
  std::vector<Entry> Entries;
};

// The separator goes in only once something has been written, so {"a", "b"} gives "a:b" and an
// empty list gives an empty string.
std::string Joined(const std::vector<std::string> &Parts, std::string_view Separator) {
  std::string Result;
  for (const std::string &Part : Parts)
    Result += (Result.empty() ? "" : std::string(Separator)) + Part;
  return Result;
}

// Decides by the runner's toolmanifest.vdf, not by its folder name. A manifest that is absent,
// cannot be read or does not parse means a plain Wine build.
bool IsProtonBuild(const std::string &Runner) {
  std::optional<std::string> Text =
      platform::ReadFileIfPossible(Runner + "/toolmanifest.vdf", MaxVdfSize);
  std::optional<VdfNode> Root = Text ? ParseVdf(*Text) : std::nullopt;
  const VdfNode *Manifest = Root ? Root->Find("manifest") : nullptr;
  if (!Manifest)
    return false;
  // The search is case-sensitive and accepts "proton" anywhere in the value; a missing key counts
  // as an empty text and so does not match.
  auto Names = [&](std::string_view Key) {
    return Manifest->Text(Key).value_or("").find("proton") != std::string::npos;
  };
  return Names("compatmanager_layer_name") || Names("commandline");
}

// Bottles takes wine64 for a win64 bottle whenever it is beside the wine.
std::string WithArch(std::string Wine, const std::string &Arch) {
  // Without a wine64 beside it, a win64 bottle keeps the plain wine path; whether that file exists
  // is not checked here.
  if (Arch == "win64" && platform::FileExists(Wine + "64"))
    Wine += "64";
  return Wine;
}

// For a plain Wine runner in /r this gives /r/bin/wine64 for a win64 bottle that has one,
// otherwise /r/bin/wine.
std::string RunnerWine(const std::string &Runner, const std::string &Arch) {
  return WithArch(RunnerDistFolder(Runner) + "/bin/wine", Arch);
}

// The system's wine of a sys-... runner: the one on the PATH, its wine64
// for a win64 bottle.
std::optional<std::string> SystemWine(const std::string &Arch) {
  std::optional<std::string> Wine = platform::FindOnPath("wine");
  if (Wine && Arch == "win64" && platform::FileExists(*Wine + "64"))
    return *Wine + "64";
  // Also reached when a plain wine is on the PATH but the bottle is not win64 or has no wine64
  // beside it. BottleStart hands the missing value on to WineStart.
  return std::nullopt;
}

// Bottles asks the wineserver beside the wine whether it was built with
// ntsync: only then does it name the device.
bool NtsyncUsable(const std::optional<std::string> &Wine) {
  // The cheap tests come first, so that the wineserver is read only on a system that has the
  // device.
  if (!Wine || !platform::FileExists("/dev/ntsync"))
    return false;
  std::optional<std::string> Server =
      platform::ReadFileIfPossible(ParentFolder(*Wine) + "/wineserver", MaxWineserverSize);
  // Looks for the device's path among the bytes of the binary. A wineserver that could not be read
  // counts as built without ntsync.
  return Server && Server->find("/dev/ntsync") != std::string::npos;
}

// The folder of Bottles' Flatpak app a bottle lies in; nullopt for a bottle
// of Bottles' own.
std::optional<std::string> FlatpakAppFolder(const std::string &Bottle) {
  // The last folder name is the bottle itself, so its parent is what has to end in FlatpakBottles.
  std::string Folder = ParentFolder(WithoutFinalSlashes(Bottle));
  // The size is compared first because the subtraction below is unsigned and would wrap for a
  // shorter path. FlatpakBottles starts with a slash, so the match begins at a whole folder name.
  if (Folder.size() < FlatpakBottles.size() ||
      Folder.compare(Folder.size() - FlatpakBottles.size(), FlatpakBottles.size(),
                     FlatpakBottles) != 0)
    return std::nullopt;
  // What precedes the match is the home folder: a bottle in
  // /h/.var/app/com.usebottles.bottles/data/bottles/bottles/Games gives
  // /h/.var/app/com.usebottles.bottles.
  return Folder.substr(0, Folder.size() - FlatpakBottles.size()) + "/.var/app/" +
         std::string(FlatpakApp);
}

// The Flatpak's runners are built for its runtime: only Bottles inside the
// sandbox starts them, which sees no folder of the host's but the app's own
// (its manifest grants no other).
ClientStart FlatpakBottleStart(const ClientAt &Client, const std::string &Bottle,
                               const BottleSettings &Settings, const std::string &App) {
  ClientStart Start;
  Start.UnderWine = true;
  Start.Prefix = Bottle;
  Start.TempPath = WineTempPath(Bottle).value_or(platform::GetTempPath());
  // The replay is named as a Windows path from the view of this prefix, made from its full path,
  // so a relative name does not depend on the folder the sandbox starts in.
  Start.Replay = WindowsPathForWine(platform::FullPathName(Client.Replay), Bottle);
  Start.ReplayThroughShell = true;
  Start.SharedFolders = {App};
  std::optional<std::string> Flatpak = platform::FindOnPath("flatpak");
  // A missing flatpak is recorded in the result instead of thrown, so the rest of the start is
  // still filled in, with the bare name "flatpak" as its program.
  if (!Flatpak)
    Start.Fault = Error(texts::FlatpakNotFoundText(Bottle));
  Start.Command.Arguments =
      BottlesCliCommand(Flatpak.value_or("flatpak"), Settings.Name, Client.FullExe, Start.Replay);
  // Takes the program from the finished command line, so it has to come after Arguments is set.
  Start.Programs = {{Start.Command.Arguments.front(), StartedProgram::Flatpak}};
  // flatpak hands our environment into the sandbox, where Bottles adds its
  // own overrides to ours.
  Start.Command.Environment = WithMenuBuilderOff({});
  return Start;
}

} // namespace

// A key missing from the file leaves its field at the default that BottleSettings gives it, so old
// or partial files are accepted.
BottleSettings ReadBottleSettings(const std::vector<YamlValue> &Values) {
  BottleSettings Settings;
  auto Take = [&](std::string &Into, std::initializer_list<std::string_view> Keys) {
    if (std::optional<std::string> Value = FindYamlValue(Values, Keys))
      Into = *Value;
  };
  Take(Settings.Name, {"Name"});
  Take(Settings.Runner, {"Runner"});
  Take(Settings.Arch, {"Arch"});
  // The keys form a path: sync is read from inside the Parameters section, unlike the names above,
  // which stand at the top level.
  Take(Settings.Sync, {"Parameters", "sync"});
  Take(Settings.Language, {"Language"});
  Settings.EnvironmentVariables = YamlEntries(Values, {"Environment_Variables"});
  Settings.DllOverrides = YamlEntries(Values, {"DLL_Overrides"});
  return Settings;
}

// Returns nullopt for a bottle that names no runner or a system one; callers take that to mean
// there is no runner folder of Bottles' own.
std::optional<std::string> BottleRunnerFolder(const std::string &Bottle,
                                              const BottleSettings &Settings) {
  // rfind with position 0 can match only at the start, which makes it a test for the prefix
  // "sys-".
  if (Settings.Runner.empty() || Settings.Runner.rfind("sys-", 0) == 0)
    return std::nullopt;
  // Runners lie beside the folder that holds the bottles, two levels up from a bottle:
  // /d/bottles/bottles/Games/ with runner soda gives /d/bottles/runners/soda. The final slash is
  // taken off first so that it does not count as a level.
  return ParentFolder(ParentFolder(WithoutFinalSlashes(Bottle))) + "/runners/" + Settings.Runner;
}

// Finds the folder that holds bin and lib. RunnerWine and the library search in BottleStart both
// go through here, so the binary and its libraries come from the same tree.
std::string RunnerDistFolder(const std::string &Runner) {
  if (!IsProtonBuild(Runner))
    return Runner;
  // /dist wins when both folders exist; a Proton build with neither falls back to the runner
  // folder itself.
  for (const char *Dist : {"/dist", "/files"})
    if (platform::DirectoryExists(Runner + Dist))
      return Runner + Dist;
  return Runner;
}

// Works from the text of bottle.yml alone. Settings that do not parse count as an empty file here,
// whereas BottleStart refuses to start such a bottle.
std::optional<std::string> BottleWine(const std::string &Bottle, std::string_view BottleYml) {
  BottleSettings Settings =
      ReadBottleSettings(ReadYamlValues(BottleYml).value_or(std::vector<YamlValue>()));
  std::optional<std::string> Runner = BottleRunnerFolder(Bottle, Settings);
  if (!Runner)
    return std::nullopt;
  return RunnerWine(*Runner, Settings.Arch);
}

// The order of the steps decides who wins. The bottle's own variables are set first, over
// inherited ones, and the Add calls after them give way to both.
std::vector<std::string> BottleEnvironment(const BottleSettings &Settings,
                                           const std::vector<std::string> &RunnerLibraries,
                                           bool NtsyncUsable, const InheritedVariable &Inherited) {
  Variables Env(Inherited);
  for (const auto &[Name, Value] : Settings.EnvironmentVariables)
    Env.Set(Name, Value);
  // "sys" leaves the locale to the environment. Otherwise a name without an encoding gets one:
  // de_DE becomes de_DE.UTF-8, while a name that has a dot is used as it stands.
  if (Settings.Language != "sys")
    Env.Add("LC_ALL", Settings.Language.find('.') == std::string::npos
                          ? Settings.Language + ".UTF-8"
                          : Settings.Language);
  std::vector<std::string> Overrides;
  for (const auto &[Dll, Value] : Settings.DllOverrides)
    Overrides.push_back(Dll + "=" + Value);
  // Comes after the bottle's own overrides. An override d3d11 with the value n,b gives
  // "d3d11=n,b;winemenubuilder=''", and because of this entry the list is not empty.
  Overrides.push_back("winemenubuilder=''");
  // At most one of the three variables is added. ntsync falls back to fsync when the device or the
  // wineserver does not support it, while "wine" gets ntsync if it can be used and otherwise
  // nothing. Any other value adds none.
  if (Settings.Sync == "esync")
    Env.Add("WINEESYNC", "1");
  else if (Settings.Sync == "fsync" || (Settings.Sync == "ntsync" && !NtsyncUsable))
    Env.Add("WINEFSYNC", "1");
  else if ((Settings.Sync == "ntsync" || Settings.Sync == "wine") && NtsyncUsable)
    Env.Add("WINENTSYNC", "1");
  // The runner's folders go after a path the bottle or the environment already has. The check
  // keeps an empty list from leaving a lone separator at the end.
  if (!RunnerLibraries.empty())
    Env.Concat("LD_LIBRARY_PATH", Joined(RunnerLibraries, ":"), ":");
  Env.Concat("WINEDLLOVERRIDES", Joined(Overrides, ";"), ";");
  // BottleStart passes the prefix to WineStart separately, so a WINEPREFIX among the bottle's own
  // variables must not compete with it.
  Env.Remove("WINEPREFIX");
  Env.Add("WINEARCH", Settings.Arch);
  return Env.List();
}

// The order of the names is the order in which the loader will search, as BottleEnvironment joins
// them unchanged. Folders that do not exist are left out.
std::vector<std::string> RunnerLibraries(const std::string &Dist, const std::string &Arch) {
  static const char *const Win64[] = {"lib",
                                      "lib64",
                                      "lib/wine/x86_64-unix",
                                      "lib32/wine/x86_64-unix",
                                      "lib64/wine/x86_64-unix",
                                      "lib/wine/i386-unix",
                                      "lib32/wine/i386-unix",
                                      "lib64/wine/i386-unix"};
  static const char *const Win32[] = {"lib", "lib/wine/i386-unix", "lib32/wine/i386-unix",
                                      "lib64/wine/i386-unix"};
  std::vector<std::string> Found;
  // A generic lambda, because the two arrays differ in length and so in type.
  auto Look = [&](const auto &Names) {
    for (const char *Name : Names)
      if (platform::DirectoryExists(Dist + "/" + Name))
        Found.push_back(Dist + "/" + Name);
  };
  // Any architecture other than "win64", an empty one included, gets the 32-bit list. The win64
  // list has the i386 folders as well, for 32-bit programs in a 64-bit prefix.
  if (Arch == "win64")
    Look(Win64);
  else
    Look(Win32);
  return Found;
}

// The first "run" belongs to flatpak and the second to bottles-cli; what follows "--" is for the
// client. Each item is one argument, so a bottle name with spaces needs no quotes. The replay is
// quoted because it passes through a shell on the way, which FlatpakBottleStart notes in
// ReplayThroughShell.
std::vector<std::string> BottlesCliCommand(const std::string &Flatpak, const std::string &Name,
                                           const std::string &Exe, const std::string &Replay) {
  return {Flatpak, "run", "--command=bottles-cli", std::string(FlatpakApp), "run", "-b", Name, "-e",
          Exe,     "--",  ShellQuoted(Replay)};
}

// nullopt means that the client is not in a bottle. Once a bottle.yml is there, the result is a
// start or an error, so a bottle with damaged settings is not mistaken for something else.
std::optional<ClientStart> BottleStart(const ClientAt &Client) {
  std::optional<std::string> Prefix = WinePrefixOf(Client.FullExe);
  std::string Yml = Prefix ? *Prefix + "/bottle.yml" : std::string();
  // A folder named bottle.yml counts as well, so that it ends in the error below and not in
  // nullopt.
  if (!Client.WindowsProgram || !Prefix ||
      (!platform::FileExists(Yml) && !platform::DirectoryExists(Yml)))
    return std::nullopt;
  // A bottle whose settings cannot be read (a folder, a FIFO, no YAML) has
  // a runner no one knows.
  std::optional<std::string> Text = platform::ReadFileIfPossible(Yml, platform::MaxYamlSize + 1);
  std::optional<std::vector<YamlValue>> Values = Text ? ReadYamlValues(*Text) : std::nullopt;
  // Covers both a file that could not be read and one that is not YAML. The path goes on a line of
  // its own after the message.
  if (!Values)
    throw Error(Str(texts::SettingsFileDamaged) + "\r\n" + *Prefix + "/bottle.yml");
  BottleSettings Settings = ReadBottleSettings(*Values);
  // Asked before any runner is looked up, because the Flatpak's runners are not started from the
  // host.
  if (std::optional<std::string> App = FlatpakAppFolder(*Prefix))
    return FlatpakBottleStart(Client, *Prefix, Settings, *App);
  std::optional<std::string> Runner = BottleRunnerFolder(*Prefix, Settings);
  // Without a runner folder the bottle uses the system's Wine, which may be missing; the empty
  // value is passed on and not treated as an error here.
  std::optional<std::string> Wine =
      Runner ? RunnerWine(*Runner, Settings.Arch) : SystemWine(Settings.Arch);
  // Only these two modes depend on the answer, so for others the wineserver is not read. When
  // SystemWine found nothing, the plain wine on the PATH is asked instead.
  bool Ntsync = (Settings.Sync == "ntsync" || Settings.Sync == "wine") &&
                NtsyncUsable(Wine ? Wine : platform::FindOnPath("wine"));
  // The system's Wine finds its own libraries, so only a runner adds folders.
  std::vector<std::string> Libraries =
      Runner ? RunnerLibraries(RunnerDistFolder(*Runner), Settings.Arch)
             : std::vector<std::string>();
  // Kept in a local variable because BottleEnvironment holds it by reference while it works.
  InheritedVariable Ours = [](const std::string &Name) {
    return platform::GetEnvironment(Name.c_str());
  };
  return WineStart({Prefix, Wine, BottleEnvironment(Settings, Libraries, Ntsync, Ours), {}},
                   Client);
}

const InstallKind BottlesKind = {BottleStart, AddBottlesPlaces};

} // namespace zandrel
