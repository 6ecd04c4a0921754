#include "installs/steam.h"

#include "base/texts.h"
#include "installs/steam_library.h"
#include "installs/steam_proton.h"
#include "installs/steam_tools.h"
#include "installs/wine_start.h"
#include "platform/dirs.h"
#include "wine/wine_paths.h"
#include "wine/wine_prefix.h"

namespace zandrel {
namespace {

// Steam's own verb for a game: Proton first waits for a wineserver still
// running in the prefix, then runs the game.
constexpr std::string_view Verb = "waitforexitandrun";
constexpr std::string_view ProtonCommandLine = "/proton %verb%";
constexpr std::string_view RuntimeCommandLine = "/_v2-entry-point --verb=%verb% --";

// The app's compatdata in whichever library holds its prefix, the one
// whose prefix was locked last when several do (Steam keeps one, and may
// keep it in another library than the game's). Never a new one: Proton
// would make it.
std::string CompatDataOf(const SteamClient &Client) {
  std::vector<std::string> Libraries = {Client.Library};
  for (const std::string &Library : Client.Libraries)
    if (platform::PathIdentity(Library) != platform::PathIdentity(Client.Library))
      Libraries.push_back(Library);
  std::optional<std::string> Chosen;
  std::optional<std::int64_t> ChosenLock;
  for (const std::string &Library : Libraries) {
    std::string CompatData = Library + "/steamapps/compatdata/" + Client.AppId;
    if (!platform::DirectoryExists(CompatData + "/pfx"))
      continue;
    std::optional<std::int64_t> Lock = platform::ModificationTime(CompatData + "/pfx.lock");
    if (!Chosen || (Lock && (!ChosenLock || *Lock > *ChosenLock))) {
      Chosen = CompatData;
      ChosenLock = Lock;
    }
  }
  if (!Chosen)
    throw Error(Str(texts::SteamPrefixMissing) + "\r\n" + Client.Library +
                "/steamapps/compatdata/" + Client.AppId);
  return *Chosen;
}

// Proton sets a prefix last set up by a newer Proton back to its own,
// removing what the newer one made.
void RefuseOlderProton(const std::string &Proton, const std::string &CompatData) {
  std::optional<std::string> PrefixText = PrefixVersionText(CompatData);
  std::optional<ProtonVersion> Prefix = PrefixText ? VersionInText(*PrefixText) : std::nullopt;
  std::optional<ProtonVersion> Own = VersionOfProton(Proton);
  if (Prefix && Own && *Own < *Prefix)
    throw Error(texts::ProtonOlderText(
        std::to_string(Own->Major) + "." + std::to_string(Own->Minor), *PrefixText, Proton));
}

// The folder of an installed app of the root's libraries.
std::optional<std::string> AppFolder(const SteamClient &Client, const std::string &AppId) {
  for (const std::string &Library : Client.Libraries) {
    std::vector<SteamApp> Apps;
    if (platform::PathIdentity(Library) == platform::PathIdentity(Client.Library))
      Apps = Client.Apps;
    else if (SteamFile File = ReadSteamFile(Library + "/steamapps/appmanifest_" + AppId + ".acf");
             File.Top)
      if (std::optional<SteamApp> App = AppOfManifest(*File.Top); App && App->Installed)
        Apps.push_back(*App);
    for (const SteamApp &App : Apps)
      if (App.AppId == AppId)
        return Library + "/steamapps/common/" + App.InstallDir;
  }
  return std::nullopt;
}

// Proton's command, inside the runtime it names, as Steam starts a game.
struct ProtonChain {
  std::vector<std::string> Words;
  bool InContainer = false;
  std::vector<ProgramToStart> Programs;
};

ProtonChain ProtonCommand(const SteamClient &Client, const std::string &Proton) {
  std::optional<ToolManifest> Manifest = ReadToolManifest(Proton);
  std::vector<std::string> Words = ToolCommand(
      Proton,
      Manifest && !Manifest->CommandLine.empty() ? Manifest->CommandLine : ProtonCommandLine, Verb);
  ProgramToStart Own{Words.empty() ? Proton : Words.front(), StartedProgram::Proton};
  if (!Manifest || !Manifest->RequiredApp)
    return {Words, false, {Own}};
  std::optional<std::string> Runtime = AppFolder(Client, *Manifest->RequiredApp);
  std::optional<ToolManifest> Entry = Runtime ? ReadToolManifest(*Runtime) : std::nullopt;
  if (!Entry)
    throw Error(texts::RuntimeMissingText(
        RuntimeName(*Manifest->RequiredApp) + " (" + *Manifest->RequiredApp + ")", Proton));
  std::vector<std::string> Command = ToolCommand(
      *Runtime, Entry->CommandLine.empty() ? RuntimeCommandLine : Entry->CommandLine, Verb);
  Command.insert(Command.end(), Words.begin(), Words.end());
  ProgramToStart EntryPoint{Command.front(), StartedProgram::SteamRuntime};
  return {Command, true, {EntryPoint, Own}};
}

std::string Joined(const std::vector<std::string> &Libraries) {
  std::string Paths;
  for (const std::string &Library : Libraries)
    Paths += (Paths.empty() ? "" : ":") + Library + "/steamapps";
  return Paths;
}

// The libraries of every root, each once.
std::vector<std::string> HomeLibraries(const HomeFolders &Home, std::vector<std::string> &Damaged) {
  std::vector<std::string> Libraries;
  platform::FoldersMet Met;
  for (const std::string &Root : SteamRoots(*Home.Home, Home.DataHome))
    for (const std::string &Library : LibrariesOfRoot(Root, Damaged))
      if (Met.First(Library))
        Libraries.push_back(Library);
  return Libraries;
}

// A client installed through Steam is its app's folder, or a folder a
// level or two below it.
void AddSteamPlaces(const HomeFolders &Home, KindPlaces &Places) {
  if (!Home.Home)
    return;
  for (const std::string &Library : HomeLibraries(Home, Places.Damaged)) {
    std::string Common = Library + "/steamapps/common";
    Places.Looked.push_back(Common);
    for (const SteamApp &App : AppsOfLibrary(Library, Places.Damaged))
      Places.AppFolders.push_back(Common + "/" + App.InstallDir);
  }
  // Steam from Flathub keeps its data in the app's own folder.
  for (std::string Below : {Home.DataFolder() + "/Steam", *Home.Home + "/.steam/steam",
                            *Home.Home + "/.var/app/com.valvesoftware.Steam/.local/share/Steam"})
    Places.Prefixes.push_back({Below + "/steamapps/compatdata", true, "/pfx"});
}

} // namespace

std::optional<ClientStart> SteamStart(const ClientAt &Client) {
  if (platform::RunsWindowsPrograms)
    return std::nullopt;
  std::optional<SteamClient> Steam = SteamClientOf(Client.FullExe, Client.Home);
  if (!Steam)
    return std::nullopt;
  if (IsFlatpakRoot(Steam->Root))
    throw Error(Str(texts::SteamFromFlathub) + "\r\n" + Steam->Root);
  std::string CompatData = CompatDataOf(*Steam);
  std::optional<std::string> Proton = ChooseProton(
      *Steam, CompatData,
      CompatToolFolders(Steam->Root, platform::GetEnvironment("STEAM_EXTRA_COMPAT_TOOLS_PATHS")));
  if (!Proton)
    throw Error(Str(texts::ProtonNotFound) + "\r\n" + Steam->Library);
  RefuseOlderProton(*Proton, CompatData);
  ClientStart Start;
  Start.UnderWine = true;
  Start.Prefix = CompatData + "/pfx";
  Start.TempPath = ProtonUserTemp(*Start.Prefix);
  Start.Replay = WindowsPathForWine(platform::FullPathName(Client.Replay), Start.Prefix);
  ProtonChain Chain = ProtonCommand(*Steam, *Proton);
  Start.Command.Arguments = Chain.Words;
  Start.Programs = Chain.Programs;
  Start.Command.Arguments.push_back(Client.Exe);
  Start.Command.Arguments.push_back(Start.Replay);
  // What Steam gives a game: Proton finds the prefix, the Steam root and
  // the game by them, and the runtime shares the libraries into its
  // container; Proton applies the app's own settings by its id.
  Start.Command.Environment = {"STEAM_COMPAT_DATA_PATH=" + CompatData,
                               "STEAM_COMPAT_CLIENT_INSTALL_PATH=" + Steam->Root,
                               "STEAM_COMPAT_INSTALL_PATH=" + Steam->InstallDir,
                               "STEAM_COMPAT_LIBRARY_PATHS=" + Joined(Steam->Libraries),
                               "SteamAppId=" + Steam->AppId,
                               "SteamGameId=" + Steam->AppId};
  Start.Command.Environment = WithMenuBuilderOff(std::move(Start.Command.Environment));
  // The container sees the home, the libraries and the usual mount places.
  if (!Chain.InContainer)
    return Start;
  if (Client.Home.Home)
    Start.SharedFolders.push_back(*Client.Home.Home);
  Start.SharedFolders.insert(Start.SharedFolders.end(), Steam->Libraries.begin(),
                             Steam->Libraries.end());
  Start.SharedFolders.insert(Start.SharedFolders.end(), {"/media", "/mnt"});
  return Start;
}

const InstallKind SteamKind = {SteamStart, AddSteamPlaces};

} // namespace zandrel
