/*
 * Turns a Windows client in a PortProton prefix into a command that runs the chosen build's wine
 * directly. PortProtonStart matches the folder above the client's prefix with the roots found in
 * the home; StartIn then reads the settings, picks prefix and build, and extends the command
 * WineStart makes. For a Flatpak root the command is wrapped last, because the wrapping moves the
 * finished arguments and variables into the words of "flatpak run". The same roots give the places
 * to search.
 */
#include "installs/portproton.h"

#include "base/texts.h"
#include "installs/portproton_settings.h"
#include "installs/wine_start.h"
#include "platform/dirs.h"
#include "text/trim.h"
#include "wine/wine_paths.h"

#include <algorithm>

namespace zandrel {
namespace {

constexpr std::string_view FlatpakApp = "ru.linux_gaming.PortProton";
// PortProton's shell files are a few kilobytes; a larger one is no setting.
constexpr std::size_t MaxSettingsSize = 1 << 20;
constexpr std::size_t MaxConfSize = 4096;

struct PortProtonRoot {
  std::string Folder;
  bool Flatpak;
};

std::string FirstLine(std::string_view Text) {
  // find gives npos for a text without a line break; the min then takes the whole text.
  return std::string(Trim(Text.substr(0, std::min(Text.find('\n'), Text.size()))));
}

// Each PortProton of the home once, however many names lead to it; only
// those with a prefixes folder.
std::vector<PortProtonRoot> PortProtonRoots(const HomeFolders &Home) {
  if (!Home.Home)
    return {};
  std::string Flatpak = *Home.Home + "/.var/app/" + std::string(FlatpakApp);
  std::vector<std::string> Candidates;
  if (std::optional<std::string> Conf =
          platform::ReadFileIfPossible(*Home.Home + "/.config/PortProton.conf", MaxConfSize))
    if (std::string Named = FirstLine(*Conf); !Named.empty())
      Candidates.push_back(WithoutFinalSlashes(Named));
  // The Flatpak's start.sh links ~/PortProton to the Flatpak's folder: that
  // one is named by its own path.
  Candidates.insert(Candidates.end(), {Flatpak, *Home.Home + "/PortProton",
                                       Home.DataFolder() + "/PortWINE/PortProton",
                                       *Home.Home + "/PortWINE/PortProton"});
  std::vector<PortProtonRoot> Roots;
  platform::FoldersMet Met;
  std::string FlatpakIdentity = platform::PathIdentity(Flatpak);
  // The folder test comes first, so a candidate without prefixes is never recorded as met.
  // Identities are compared, not names, so the Flatpak's folder is recognised even when
  // PortProton.conf names it through a link.
  for (const std::string &Folder : Candidates)
    if (platform::DirectoryExists(Folder + "/data/prefixes") && Met.First(Folder))
      Roots.push_back({Folder, platform::PathIdentity(Folder) == FlatpakIdentity});
  return Roots;
}

// The build folder in data/dist, as init_wine_ver finds it.
std::string ChosenBuild(const std::string &Data, const PortProtonSettings &Settings) {
  std::string WineUse = Settings.Get("PW_WINE_USE").value_or("PROTON_LG");
  std::string Build = BuildFolderName(WineUse, Settings);
  // "USE_SYSTEM_WINE" has no folder in data/dist, so it must pass before the folder test. The
  // fallback below is returned without a test of its own folder.
  if (Build == "USE_SYSTEM_WINE" || platform::DirectoryExists(Data + "/dist/" + Build))
    return Build;
  return BuildFolderName(FallbackWineUse(WineUse), Settings);
}

std::string PrefixOf(const std::string &Data, const std::string &Own,
                     const PortProtonSettings &Settings) {
  // Without a .ppdb the client's own prefix stands, even if var sets PW_PREFIX_NAME.
  if (!Settings.Ppdb)
    return Own;
  std::optional<std::string> Name = Settings.Get("PW_PREFIX_NAME");
  // The empty name needs its own test: its path would be the prefixes folder itself, which exists.
  // A name with a slash is no single folder of data/prefixes.
  if (!Name || Name->empty() || Name->find('/') != std::string::npos ||
      !platform::DirectoryExists(Data + "/prefixes/" + *Name))
    return Own;
  return Data + "/prefixes/" + *Name;
}

// The Flatpak's wine runs in its sandbox, which sees the host's files
// (--filesystem=host) but for the system's own folders and /tmp.
void IntoSandbox(ClientStart &Start, const PortProtonRoot &Root, const HomeFolders &Home) {
  std::optional<std::string> Flatpak = platform::FindOnPath("flatpak");
  // flatpak reads options before the app's id as its own and passes the words after it to the
  // program. So the wine, the first argument, becomes --command, the variables go in before the
  // id, and the remaining arguments, from the second on, follow it.
  std::vector<std::string> Words = {Flatpak.value_or("flatpak"), "run",
                                    "--command=" + Start.Command.Arguments.front()};
  for (const std::string &Variable : Start.Command.Environment)
    Words.push_back("--env=" + Variable);
  Words.emplace_back(FlatpakApp);
  Words.insert(Words.end(), Start.Command.Arguments.begin() + 1, Start.Command.Arguments.end());
  Start.Command.Arguments = Words;
  // What the host starts is now flatpak, so it replaces the wine as the program to check.
  Start.Programs = {{Words.front(), StartedProgram::Flatpak}};
  if (!Flatpak)
    Start.Fault = Error(Str(texts::PortProtonFlatpakMissing) + "\r\n" + Root.Folder);
  if (Home.Home)
    Start.SharedFolders.push_back(*Home.Home);
  Start.SharedFolders.insert(Start.SharedFolders.end(), {"/media", "/mnt", "/run/media"});
}

ClientStart StartIn(const PortProtonRoot &Root, const std::string &Own, const ClientAt &Client) {
  std::string Data = Root.Folder + "/data";
  PortProtonSettings Settings{
      platform::ReadFileIfPossible(Client.FullExe + ".ppdb", MaxSettingsSize),
      platform::ReadFileIfPossible(Data + "/scripts/var", MaxSettingsSize).value_or("")};
  std::string Prefix = PrefixOf(Data, Own, Settings);
  std::string Build = ChosenBuild(Data, Settings);
  std::string Folder = Data + "/dist/" + Build;
  // Prefix is already the one the .ppdb may have named, so the build is compared with the prefix
  // it will really run in. A prefix without .wine_ver is not refused.
  if (std::optional<std::string> Last =
          platform::ReadFileIfPossible(Prefix + "/.wine_ver", MaxConfSize))
    if (BuildIsOlder(Build, *Last))
      throw Error(texts::PortProtonWineOlderText(Build, FirstLine(*Last), Folder));
  WineRunner Runner{Prefix, std::nullopt, PortProtonEnvironment(Settings), {}};
  // For "USE_SYSTEM_WINE" Runner.Wine stays unset, which stands for the wine on the PATH, and no
  // WINEDLLPATH is given.
  if (Build != "USE_SYSTEM_WINE") {
    // This must come before the two lines below, as both the wine and its library folders are
    // taken from the changed Folder.
    if (!platform::FileExists(Folder + "/bin/wine") &&
        platform::FileExists(Folder + "/files/bin/wine"))
      Folder += "/files";
    Runner.Wine = Folder + "/bin/wine";
    Runner.Environment.push_back("WINEDLLPATH=" + Folder + "/lib64/wine:" + Folder + "/lib/wine");
  }
  ClientAt Full{Client.FullExe, Client.FullExe, Client.Replay, true, Client.Home};
  ClientStart Start = WineStart(Runner, Full);
  // PortProton's builds run every program of its prefixes as steamuser.
  Start.TempPath = ProtonUserTemp(Prefix);
  std::vector<std::string> Words = StartWords(Settings);
  // The words go between the wine and the exe, giving "wine start /wait /high /unix <exe>
  // <replay>" by default.
  Start.Command.Arguments.insert(Start.Command.Arguments.begin() + 1, Words.begin(), Words.end());
  if (Root.Flatpak)
    IntoSandbox(Start, Root, Client.Home);
  return Start;
}

void AddPortProtonPlaces(const HomeFolders &Home, KindPlaces &Places) {
  for (const PortProtonRoot &Root : PortProtonRoots(Home))
    Places.Prefixes.push_back({Root.Folder + "/data/prefixes", true, ""});
}

} // namespace

std::optional<ClientStart> PortProtonStart(const ClientAt &Client) {
  std::optional<std::string> Prefix = WinePrefixOf(Client.FullExe);
  if (!Client.WindowsProgram || !Prefix)
    return std::nullopt;
  // Compared by identity, so that a prefix reached through a link such as ~/PortProton still finds
  // its root.
  std::string Prefixes = platform::PathIdentity(ParentFolder(WithoutFinalSlashes(*Prefix)));
  for (const PortProtonRoot &Root : PortProtonRoots(Client.Home))
    if (platform::PathIdentity(Root.Folder + "/data/prefixes") == Prefixes)
      return StartIn(Root, WithoutFinalSlashes(*Prefix), Client);
  return std::nullopt;
}

const InstallKind PortProtonKind = {PortProtonStart, AddPortProtonPlaces};

} // namespace zandrel
