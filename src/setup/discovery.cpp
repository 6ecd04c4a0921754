/*
 * Gathers the game clients of a machine into one Discovery. FindClients runs a Finder over the
 * places SearchSettings names: given folders, launcher records, uninstall entries, default
 * folders, the places of the install kinds, Wine prefixes and ~/Games. The folders tried end in
 * TryClient, which files a client under Clients, Unreadable or Others. Search walks down a tree,
 * while TryFolder takes the one folder a record names. A client folder met again is not filed
 * twice, so the order of the steps in Run decides which place gives its path.
 */
#include "setup/discovery.h"

#include "base/case_fold.h"
#include "base/texts.h"
#include "installs/install_kinds.h"
#include "platform/dirs.h"
#include "platform/platform.h"
#include "platform/registry.h"
#include "selection/client_edition.h"
#include "selection/paths_file.h"
#include "setup/client_folder.h"
#include "wine/wine_paths.h"
#include "wine/wine_registry.h"

#include <algorithm>
#include <span>

namespace zandrel {
namespace {

// Folders a client is never installed in, by name, ignoring case.
constexpr std::string_view SkippedFolders[] = {
    "windows", "dosdevices",  "res",     "res_packages", "replays",
    "mods",    "screenshots", "updates", "$recycle.bin", "system volume information",
    "proc",    "sys",         "dev"};

// Asked about the subfolders of a search, not about the folder it starts from: a folder the player
// names is looked into whatever it is called.
bool IsSkipped(std::string_view Name) {
  if (Name.empty() || Name.front() == '.')
    return true;
  return std::any_of(
      std::begin(SkippedFolders), std::end(SkippedFolders),
      [&](std::string_view Skipped) { return EqualIgnoringCase1251(Name, Skipped); });
}

// A file's bytes, or nothing when it cannot be read: one unreadable file
// must not end the search.
std::optional<std::string> ReadIfPossible(const std::string &Path) {
  // The limit for a paths file serves here for each file the search reads, registry files of a
  // prefix included.
  return platform::ReadFileIfPossible(Path, MaxPathsFileSize);
}

// In name order, so that "the first found" of one version is the same on
// every run.
void SortByName(std::vector<platform::DirEntry> &Entries) {
  std::sort(
      Entries.begin(), Entries.end(),
      [](const platform::DirEntry &A, const platform::DirEntry &B) { return A.Name < B.Name; });
}

// One system to look into: this machine's own, or a Wine prefix whose
// Windows paths are mapped into it.
struct System {
  // Empty for this machine's own system; it decides whether Local maps a path.
  std::optional<std::string> Prefix;
  char Separator;

  // A separator is added only where the folder lacks one, so a drive such as "C:\" joins "Games"
  // as "C:\Games". A '/' at the end counts on Windows too.
  std::string Join(const std::string &Folder, std::string_view Name) const {
    if (!Folder.empty() && (Folder.back() == '/' || Folder.back() == Separator))
      return Folder + std::string(Name);
    return Folder + Separator + std::string(Name);
  }

  // A path that cannot be mapped into the prefix becomes empty, which TryFolder passes over.
  std::string Local(const std::string &WindowsPath) const {
    return Prefix ? PosixPathForWine(WindowsPath, *Prefix).value_or("") : WindowsPath;
  }
};

// Holds the state of one search: what was found so far and which client folders were met. Each
// step of Run adds to both.
class Finder {
public:
  explicit Finder(const SearchSettings &ASettings) : Settings(ASettings) {}

  Discovery Run() {
    System Native{std::nullopt, platform::PathSeparators.front()};
    for (const std::string &Folder : Settings.NamedFolders) {
      // A missing folder is still passed to Search, which lists it among the places looked into
      // and finds nothing there.
      if (!platform::DirectoryExists(Folder))
        Result.Missing.push_back(Folder);
      Search(Native, Folder, NamedFolderDepth, true);
    }
    if (Settings.ProgramData)
      LauncherRecords(Native, *Settings.ProgramData);
    if (Settings.SystemUninstallEntries)
      SystemUninstallEntries(Native);
    for (const std::string &Folder : Settings.ProgramFiles)
      Search(Native, Folder, DefaultFolderDepth, true);
    for (const std::string &Drive : Settings.Drives)
      Search(Native, Native.Join(Drive, "Games"), DefaultFolderDepth, true);
    KindPlaces Places = PlacesOfKinds();
    Result.Looked.insert(Result.Looked.end(), Places.Looked.begin(), Places.Looked.end());
    Result.Damaged = std::move(Places.Damaged);
    // A depth of 2 reaches a client in the folder itself, in a subfolder or in a subfolder of
    // that.
    for (const std::string &Folder : Places.AppFolders)
      Search(Native, Folder, 2, false);
    // The prefixes come before HomeGames, which leaves out the folders of ~/Games that hold a
    // drive_c.
    for (const std::string &Prefix : WinePrefixes(Places.Prefixes))
      LookIntoPrefix(Prefix);
    // These are tried as clients themselves, without their subfolders.
    for (const std::string &Folder : Places.ClientFolders)
      TryFolder(Native, Folder);
    if (Settings.Home)
      HomeGames(Native, *Settings.Home + "/Games");
    // Result is a member, so a plain return would copy it. It is left moved from, so a Finder runs
    // once.
    return std::move(Result);
  }

private:
  // Tries the folder as a client; else, while Depth allows, its subfolders.
  void Search(const System &Where, const std::string &Folder, int Depth, bool Report) {
    if (Report)
      Result.Looked.push_back(Folder);
    // One listing serves both the client test and the way down.
    std::vector<platform::DirEntry> Entries = platform::ListDirectory(Folder);
    // A client's own subfolders are not searched. At depth 0 the folder itself is still tried.
    if (TryClient(Where, Folder, Entries) || Depth == 0)
      return;
    SortByName(Entries);
    for (const platform::DirEntry &Entry : Entries)
      if (Entry.IsDirectory && !IsSkipped(Entry.Name))
        Search(Where, Where.Join(Folder, Entry.Name), Depth - 1, false);
  }

  // True means that the folder holds a client and the search need go no deeper, also when that
  // client was met before, cannot be read or is filed under Others. False means that version.xml
  // or both executables are missing.
  bool TryClient(const System &Where, const std::string &Folder,
                 const std::vector<platform::DirEntry> &Entries) {
    auto Has = [&](std::string_view Name) {
      return std::any_of(Entries.begin(), Entries.end(), [&](const platform::DirEntry &Entry) {
        return !Entry.IsDirectory && Entry.Name == Name;
      });
    };
    if (!Has(VersionFileName))
      return false;
    // The order of ClientExeNames decides when a folder holds both executables: WorldOfTanks.exe
    // is taken.
    auto Exe = std::find_if(std::begin(ClientExeNames), std::end(ClientExeNames), Has);
    if (Exe == std::end(ClientExeNames))
      return false;
    // Asked only once the folder is known to hold a client, so other folders are not remembered.
    // One that several records name is filed the first time.
    if (!ClientFoldersMet.First(Folder))
      return true;
    std::optional<std::string> Document = ReadIfPossible(Where.Join(Folder, VersionFileName));
    std::optional<FoundClient> Client = Document ? ClientFromVersionXml(*Document) : std::nullopt;
    // The client is still reported by its executable, so that the player can be told of it.
    if (!Client) {
      Result.Unreadable.push_back(Where.Join(Folder, *Exe));
      return true;
    }
    Client->Exe = Where.Join(Folder, *Exe);
    Client->Of = EditionOfClientFiles(
        *Exe, ReadIfPossible(Where.Join(Folder, GameInfoFileName)).value_or(""), *Document);
    // The executable is asked about first, then its folder; if another user may write either, the
    // client goes to Others instead of Clients. The list holds copies of both paths, and the
    // return follows the move at once, so the emptied client is not used again.
    for (const std::string &Path : {Client->Exe, Folder})
      if (std::optional<platform::OtherWriter> Other = platform::OtherWriterOf(Path)) {
        Result.Others.push_back(
            {std::move(*Client), Other->Everyone ? Str(texts::EveryUser) : Other->Owner});
        return true;
      }
    Result.Clients.push_back(std::move(*Client));
    return true;
  }

  void TryFolder(const System &Where, std::string Folder) {
    // Separators at the end are dropped down to three characters, which leaves "C:\" whole: "C:"
    // alone would mean the current folder of that drive.
    while (Folder.size() > 3 && (Folder.back() == '\\' || Folder.back() == '/'))
      Folder.pop_back();
    // Join would turn an empty folder into the root of the file system, so it is not tried.
    if (!Folder.empty())
      TryClient(Where, Folder, platform::ListDirectory(Folder));
  }

  // ProgramData\<maker>\<launcher>\: the launcher's record of its own folder
  // (data\wgc_path.dat...), whose preferences.xml lists the games.
  void LauncherRecords(const System &Where, const std::string &ProgramData) {
    Result.Looked.push_back(ProgramData);
    std::vector<platform::DirEntry> Makers = platform::ListDirectory(ProgramData);
    SortByName(Makers);
    for (const platform::DirEntry &Maker : Makers) {
      // Folders of other makers are left unread.
      if (!Maker.IsDirectory || !IsGamePublisher(Maker.Name))
        continue;
      std::string MakerFolder = Where.Join(ProgramData, Maker.Name);
      for (const platform::DirEntry &Launcher : platform::ListDirectory(MakerFolder))
        if (Launcher.IsDirectory && ContainsIgnoringCase1251(Launcher.Name, "gamecenter"))
          LauncherFolder(Where, Where.Join(MakerFolder, Launcher.Name));
    }
  }

  void LauncherFolder(const System &Where, const std::string &Folder) {
    // The launcher's own folder is a home too, so a preferences.xml there is read even when no
    // record can be.
    std::vector<std::string> Homes = {Folder};
    for (std::string_view Record :
         {"data/wgc_path.dat", "data/lgc_path.dat", "wgc_path.dat", "lgc_path.dat"}) {
      std::string Path = Where.Join(Folder, Record);
      // The record names above are written with '/', and the whole path takes the system's
      // separator.
      if (Where.Separator != '/')
        std::replace(Path.begin(), Path.end(), '/', Where.Separator);
      // A record inside a prefix holds a Windows path, which Local maps before it is used as a
      // folder here.
      if (std::optional<std::string> Bytes = ReadIfPossible(Path))
        Homes.push_back(Where.Local(PathFromLauncherRecord(*Bytes)));
    }
    for (const std::string &Home : Homes) {
      std::optional<std::string> Preferences = ReadIfPossible(Where.Join(Home, "preferences.xml"));
      if (Preferences)
        for (const std::string &Game : GameFoldersInPreferences(*Preferences))
          TryFolder(Where, Where.Local(Game));
    }
    // The apps folder is looked for in the launcher's ProgramData folder alone, not in the homes
    // its records name.
    LauncherApps(Where, Where.Join(Folder, "apps"));
  }

  // apps\<app>\<file>: each file the launcher keeps there names the folder
  // of a game it installed, as its record of itself does.
  void LauncherApps(const System &Where, const std::string &Apps) {
    std::vector<platform::DirEntry> Entries = platform::ListDirectory(Apps);
    SortByName(Entries);
    for (const platform::DirEntry &App : Entries) {
      std::string Path = Where.Join(Apps, App.Name);
      // A plain file directly in apps gets an empty list and is passed over.
      std::vector<platform::DirEntry> Files =
          App.IsDirectory ? platform::ListDirectory(Path) : std::vector<platform::DirEntry>();
      SortByName(Files);
      for (const platform::DirEntry &File : Files)
        if (!File.IsDirectory)
          if (std::optional<std::string> Bytes = ReadIfPossible(Where.Join(Path, File.Name)))
            TryFolder(Where, Where.Local(PathFromLauncherRecord(*Bytes)));
    }
  }

  void SystemUninstallEntries(const System &Where) {
    // The publisher is checked first, so the folders of unrelated programs are not listed.
    for (const platform::UninstallEntry &Entry : platform::ReadUninstallEntries())
      if (IsGamePublisher(Entry.Publisher))
        TryFolder(Where, Entry.InstallLocation);
  }

  // Set-up looks into the kinds' places from the last kind to the first
  // (see InstallKinds).
  KindPlaces PlacesOfKinds() const {
    HomeFolders Home{Settings.Home, Settings.WinePrefix, Settings.DataHome, Settings.ConfigHome};
    KindPlaces Places;
    std::span<const InstallKind> Kinds = InstallKinds();
    for (auto Kind = Kinds.rbegin(); Kind != Kinds.rend(); ++Kind)
      if (Kind->AddPlaces)
        Kind->AddPlaces(Home, Places);
    return Places;
  }

  // The prefixes found, each once; when there is none, the places looked
  // for them are what the player is told.
  std::vector<std::string> WinePrefixes(const std::vector<PrefixPlace> &Places) {
    std::vector<std::string> Candidates;
    for (const PrefixPlace &Place : Places) {
      // A place is either a folder of prefixes, whose subfolders become candidates, or a prefix
      // itself.
      if (Place.Folder)
        AddChildren(Candidates, Place.Path, Place.Below);
      else
        Candidates.push_back(Place.Path);
    }
    std::vector<std::string> Prefixes;
    platform::FoldersMet Met;
    // A candidate counts as a prefix when it holds a drive_c. That is asked before Met, so only
    // real prefixes are remembered, and of two paths to one prefix the first stays.
    for (const std::string &Candidate : Candidates)
      if (platform::DirectoryExists(Candidate + "/drive_c") && Met.First(Candidate))
        Prefixes.push_back(Candidate);
    if (Prefixes.empty())
      for (const PrefixPlace &Place : Places)
        Result.Looked.push_back(Place.Path);
    return Prefixes;
  }

  static void AddChildren(std::vector<std::string> &Candidates, const std::string &Folder,
                          std::string_view Below) {
    // Below is appended as it stands and must bring its own '/': with "/pfx", the entry "1" of
    // "/games" gives "/games/1/pfx".
    for (const platform::DirEntry &Entry : platform::ListDirectory(Folder))
      if (Entry.IsDirectory)
        Candidates.push_back(Folder + "/" + Entry.Name + std::string(Below));
  }

  void LookIntoPrefix(const std::string &Prefix) {
    // Paths inside the prefix are local ones once mapped, hence '/' as the separator.
    System Inside{Prefix, '/'};
    LauncherRecords(Inside, Prefix + "/drive_c/ProgramData");
    // Wine keeps the machine's registry in system.reg and the user's in user.reg, and an uninstall
    // entry may stand in either.
    for (std::string_view File : {"/system.reg", "/user.reg"})
      if (std::optional<std::string> Text = ReadIfPossible(Prefix + std::string(File)))
        for (const std::string &Location : UninstallLocationsInRegFile(*Text))
          TryFolder(Inside, Inside.Local(Location));
    for (std::string_view Folder : {"Program Files", "Program Files (x86)", "Games"})
      Search(Inside, Prefix + "/drive_c/" + std::string(Folder), DefaultFolderDepth, true);
  }

  // ~/Games holds Wine prefixes, looked into above, and clients installed
  // for Linux tools straight in it.
  void HomeGames(const System &Native, const std::string &Folder) {
    // WinePrefixes may have listed ~/Games already when it found no prefix; the player is told of
    // it once.
    if (std::find(Result.Looked.begin(), Result.Looked.end(), Folder) == Result.Looked.end())
      Result.Looked.push_back(Folder);
    std::vector<platform::DirEntry> Entries = platform::ListDirectory(Folder);
    SortByName(Entries);
    for (const platform::DirEntry &Entry : Entries) {
      std::string Path = Native.Join(Folder, Entry.Name);
      // The depth is one less because the entry already lies one level below ~/Games.
      if (Entry.IsDirectory && !IsSkipped(Entry.Name) &&
          !platform::DirectoryExists(Path + "/drive_c"))
        Search(Native, Path, DefaultFolderDepth - 1, false);
    }
  }

  // Kept by reference, so the settings must outlive the Finder; FindClients holds both for a
  // single call.
  const SearchSettings &Settings;
  Discovery Result;
  // Shared by all steps of Run, which is what keeps a client found by a record from being filed
  // again by a folder search.
  platform::FoldersMet ClientFoldersMet;
};

} // namespace

SearchSettings SearchSettings::FromEnvironment(std::vector<std::string> NamedFolders) {
  SearchSettings Settings;
  // Full paths: a row must name its client wherever the launcher is started.
  for (const std::string &Folder : NamedFolders)
    Settings.NamedFolders.push_back(platform::FullPathName(Folder));
  Settings.Drives = platform::FixedDrives();
  // Whether there are fixed drives chooses the branch: with them the Windows places are filled in,
  // without them the home and Wine ones.
  Settings.SystemUninstallEntries = !Settings.Drives.empty();
  if (!Settings.Drives.empty()) {
    // A 32-bit program is given the 32-bit folder as %ProgramFiles%; the
    // other one is %ProgramW6432%.
    for (const char *Variable : {"ProgramW6432", "ProgramFiles", "ProgramFiles(x86)"}) {
      std::optional<std::string> Folder = platform::GetEnvironment(Variable);
      // In a 64-bit program ProgramW6432 and ProgramFiles name the same folder, which would
      // otherwise be searched and reported twice.
      if (Folder && std::none_of(Settings.ProgramFiles.begin(), Settings.ProgramFiles.end(),
                                 [&](const std::string &Known) {
                                   return EqualIgnoringCase1251(Known, *Folder);
                                 }))
        Settings.ProgramFiles.push_back(*Folder);
    }
    Settings.ProgramData = platform::GetEnvironment("ProgramData");
    if (!Settings.ProgramData)
      Settings.ProgramData = platform::GetEnvironment("ALLUSERSPROFILE");
    return Settings;
  }
  // Full paths here too: a relative $WINEPREFIX names a folder below the
  // current one, and so would every row found in it.
  auto FullPathOf = [](const char *Variable) -> std::optional<std::string> {
    std::optional<std::string> Value = platform::GetEnvironment(Variable);
    // An unset variable stays empty rather than becoming the current folder's path.
    return Value ? std::optional(platform::FullPathName(*Value)) : std::nullopt;
  };
  Settings.Home = FullPathOf("HOME");
  Settings.WinePrefix = FullPathOf("WINEPREFIX");
  Settings.DataHome = platform::XdgFolder("XDG_DATA_HOME");
  Settings.ConfigHome = platform::XdgFolder("XDG_CONFIG_HOME");
  return Settings;
}

Discovery FindClients(const SearchSettings &Settings) { return Finder(Settings).Run(); }

} // namespace zandrel
