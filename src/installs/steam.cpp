#include "installs/steam.h"

#include "base/texts.h"
#include "installs/steam_library.h"
#include "installs/steam_proton.h"
#include "platform/dirs.h"
#include "wine/wine_paths.h"
#include "wine/wine_prefix.h"

#include <algorithm>

namespace zandrel {
namespace {

std::string SteamUserTemp(const std::string &Prefix) {
  std::string User = Prefix + "/drive_c/users/steamuser";
  for (const char *Temp : {"/AppData/Local/Temp", "/Temp"})
    if (platform::DirectoryExists(User + Temp))
      return User + Temp + "/";
  return WineTempPath(Prefix).value_or(platform::GetTempPath());
}

// The libraries of every root, each once.
std::vector<std::string> HomeLibraries(const HomeFolders &Home, std::vector<std::string> &Damaged) {
  std::vector<std::string> Libraries, Identities;
  for (const std::string &Root : SteamRoots(*Home.Home, Home.DataHome))
    for (const std::string &Library : LibrariesOfRoot(Root, Damaged)) {
      std::string Identity = platform::PathIdentity(Library);
      if (std::find(Identities.begin(), Identities.end(), Identity) != Identities.end())
        continue;
      Identities.push_back(Identity);
      Libraries.push_back(Library);
    }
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
  std::optional<std::string> Proton = ChooseProton(*Steam);
  if (!Proton)
    throw Error(texts::ProtonNotFound.str() + "\r\n" + Steam->Library);
  std::string CompatData = Steam->Library + "/steamapps/compatdata/" + Steam->AppId;
  ClientStart Start;
  Start.UnderWine = true;
  Start.Prefix = CompatData + "/pfx";
  Start.TempPath = SteamUserTemp(*Start.Prefix);
  Start.Replay = WindowsPathForWine(platform::FullPathName(Client.Replay), Start.Prefix);
  // Steam names the app to Proton too, which applies the app's own settings
  // by it.
  Start.Command = {{*Proton, "run", Client.Exe, Start.Replay},
                   {"STEAM_COMPAT_DATA_PATH=" + CompatData,
                    "STEAM_COMPAT_CLIENT_INSTALL_PATH=" + Steam->Root, "SteamAppId=" + Steam->AppId,
                    "SteamGameId=" + Steam->AppId}};
  return Start;
}

const InstallKind SteamKind = {SteamStart, AddSteamPlaces};

} // namespace zandrel
