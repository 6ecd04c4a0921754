/*
 * Finds a home's Steam folders, the libraries each lists and the apps installed in them.
 * SteamRoots gives the roots, LibrariesOfRoot leads from a root to its libraries, and
 * AppsOfLibrary from a library to its apps. Their files go through ReadSteamFile, which tells a
 * missing file from a damaged one; damaged ones are added to the caller's list and the search goes
 * on. Library paths pass through HostPathOfRoot before use, as a sandboxed Steam writes them as it
 * sees them.
 */
#include "installs/steam_library.h"

#include "platform/dirs.h"
#include "platform/platform.h"

#include <algorithm>

namespace zandrel {
namespace {

bool AllDigits(std::string_view Text) {
  return !Text.empty() &&
         std::all_of(Text.begin(), Text.end(), [](char C) { return C >= '0' && C <= '9'; });
}

// The appid of "appmanifest_<appid>.acf"; empty for any other name.
std::string AppIdOfManifestName(std::string_view Name) {
  constexpr std::string_view Head = "appmanifest_", Tail = ".acf";
  // The length test comes first: it leaves at least one character for the id and keeps the
  // subtractions from going below zero.
  if (Name.size() <= Head.size() + Tail.size() || Name.substr(0, Head.size()) != Head ||
      Name.substr(Name.size() - Tail.size()) != Tail)
    return {};
  std::string_view Id = Name.substr(Head.size(), Name.size() - Head.size() - Tail.size());
  return AllDigits(Id) ? std::string(Id) : std::string();
}

constexpr std::string_view FlatpakData = "/.var/app/com.valvesoftware.Steam/.local/share/Steam";
constexpr std::string_view SandboxData = "/.local/share/Steam";
constexpr unsigned long InstalledFlag = 4;

} // namespace

// A root met by a link's name is known by the folder it leads to.
std::string RealRoot(const std::string &Root) {
  // A path that already has the Flatpak's ending is not resolved, since a link in it could lead to
  // a name without the ending the callers test for.
  return Root.ends_with(FlatpakData) ? Root : platform::PathIdentity(Root);
}

bool IsFlatpakRoot(const std::string &Root) { return RealRoot(Root).ends_with(FlatpakData); }

std::string HostPathOfRoot(const std::string &Root, const std::string &Path) {
  std::string Real = RealRoot(Root);
  if (!Real.ends_with(FlatpakData))
    return Path;
  std::string Sandboxed =
      Real.substr(0, Real.size() - FlatpakData.size()) + std::string(SandboxData);
  // The match must end at a slash or at the end of the path, so a neighbour such as
  // .local/share/Steam2 is left alone. For a Flatpak root, /home/u/.local/share/Steam/more becomes
  // Real + "/more".
  if (Path.compare(0, Sandboxed.size(), Sandboxed) != 0 ||
      (Path.size() > Sandboxed.size() && Path[Sandboxed.size()] != '/'))
    return Path;
  return Real + Path.substr(Sandboxed.size());
}

SteamFile ReadSteamFile(const std::string &Path) {
  // One byte over the reader's limit, so that the parser refuses a larger
  // file; one there that cannot be read at all, larger still, is damaged
  // too, not missing.
  std::optional<std::string> Bytes = platform::ReadFileIfPossible(Path, MaxVdfSize + 1);
  if (!Bytes)
    return {std::nullopt, platform::FileExists(Path)};
  std::optional<VdfNode> Top = ParseVdf(*Bytes);
  // Neither Top nor Damaged is set only when there is no such file.
  return {Top, !Top};
}

std::vector<std::string> SteamRoots(const std::string &Home,
                                    const std::optional<std::string> &DataHome) {
  std::vector<std::string> Candidates = {Home + "/.local/share/Steam"};
  if (DataHome)
    Candidates.push_back(*DataHome + "/Steam");
  for (const char *Below :
       {"/.steam/steam", "/.steam/root", "/.var/app/com.valvesoftware.Steam/.local/share/Steam"})
    Candidates.push_back(Home + Below);
  std::vector<std::string> Roots;
  platform::FoldersMet Met;
  // Of several names for one folder the earliest candidate is kept.
  for (const std::string &Candidate : Candidates)
    if (platform::DirectoryExists(Candidate) && Met.First(Candidate))
      Roots.push_back(Candidate);
  return Roots;
}

std::optional<std::vector<std::string>> LibraryPaths(const VdfNode &Top) {
  const VdfNode *Folders = Top.Find("libraryfolders");
  // nullopt tells the caller that the file is damaged; an empty list is a sound file that names no
  // library.
  if (!Folders || !Folders->IsBlock)
    return std::nullopt;
  std::vector<std::string> Paths;
  for (const VdfNode &Entry : Folders->Children) {
    if (!AllDigits(Entry.Key))
      continue;
    // An entry is either a block with a "path" or holds the path as its own value.
    std::optional<std::string> Path = Entry.IsBlock ? Entry.Text("path") : Entry.Value;
    if (Path && !Path->empty())
      Paths.push_back(*Path);
  }
  return Paths;
}

std::vector<std::string> LibrariesOfRoot(const std::string &Root,
                                         std::vector<std::string> &Damaged) {
  std::vector<std::string> Libraries = {Root};
  platform::FoldersMet Met;
  // The root counts as met from the start, so a file that lists it too does not add it twice.
  Met.First(Root);
  std::string Path = Root + "/steamapps/libraryfolders.vdf";
  SteamFile File = ReadSteamFile(Path);
  std::optional<std::vector<std::string>> Paths;
  if (File.Top)
    Paths = LibraryPaths(*File.Top);
  if (File.Damaged || (File.Top && !Paths))
    Damaged.push_back(Path);
  // A missing file leaves the root alone. A listed library whose folder does not exist is passed
  // over and not reported as damage.
  for (const std::string &Written : Paths.value_or(std::vector<std::string>()))
    if (std::string Library = HostPathOfRoot(Root, Written);
        platform::DirectoryExists(Library) && Met.First(Library))
      Libraries.push_back(Library);
  return Libraries;
}

std::optional<SteamApp> AppOfManifest(const VdfNode &Top) {
  const VdfNode *State = Top.Find("AppState");
  if (!State || !State->IsBlock)
    return std::nullopt;
  std::optional<std::string> Id = State->Text("appid");
  std::optional<std::string> Dir = State->Text("installdir");
  // The name is joined to steamapps/common, so it must be one plain folder there: "." and ".." and
  // names with a slash are refused.
  if (!Id || !AllDigits(*Id) || !Dir || Dir->empty() || *Dir == "." || *Dir == ".." ||
      Dir->find('/') != std::string::npos)
    return std::nullopt;
  std::optional<std::string> Flags = State->Text("StateFlags");
  unsigned long Bits = 0;
  // Flags that are missing, not a number or longer than nine digits count as "4", so as installed.
  // Nine digits stay below 2^32, so Bits cannot overflow. "6" is 4 + 2 and counts as installed;
  // "1026" is 1024 + 2 and does not.
  for (char C : Flags &&AllDigits(*Flags) && Flags->size() <= 9 ? *Flags : std::string("4"))
    Bits = Bits * 10 + static_cast<unsigned long>(C - '0');
  bool Installed = (Bits & InstalledFlag) != 0;
  return SteamApp{*Id, *Dir, Installed};
}

std::vector<SteamApp> AppsOfLibrary(const std::string &Library, std::vector<std::string> &Damaged) {
  std::string SteamApps = Library + "/steamapps";
  std::vector<std::string> Names;
  for (const platform::DirEntry &Entry : platform::ListDirectory(SteamApps))
    if (!Entry.IsDirectory && !AppIdOfManifestName(Entry.Name).empty())
      Names.push_back(Entry.Name);
  // Sorted as text, so the result does not hang on the order of the directory: appmanifest_10.acf
  // comes before appmanifest_9.acf.
  std::sort(Names.begin(), Names.end());
  std::vector<SteamApp> Apps;
  for (const std::string &Name : Names) {
    std::string Path = SteamApps + "/" + Name;
    SteamFile File = ReadSteamFile(Path);
    std::optional<SteamApp> App = File.Top ? AppOfManifest(*File.Top) : std::nullopt;
    // A readable app that is not installed is no damage. A file gone since the listing has neither
    // Top nor Damaged and is passed over too.
    if (App && App->Installed)
      Apps.push_back(std::move(*App));
    else if (App)
      continue;
    else if (File.Top || File.Damaged)
      Damaged.push_back(Path);
  }
  return Apps;
}

} // namespace zandrel
