/*
 * Ties an executable to the Steam app whose folder it lies in, and picks the Proton folder to
 * start that app with. SteamClientOf cuts the path apart, matches the folder against the library's
 * manifests and has SetRoot fill in Root and Libraries. ChooseProton needs those two filled: it
 * reads the tool mapping under Root and looks for Proton folders in Libraries. Folder names are
 * matched to tool names through ProtonKey, so spacing and punctuation in them do not count.
 */
#include "installs/steam_proton.h"

#include "base/case_fold.h"
#include "base/error.h"
#include "base/texts.h"
#include "installs/steam_library.h"
#include "platform/dirs.h"
#include "text/version_text.h"

#include <algorithm>

namespace zandrel {
namespace {

constexpr std::string_view Common = "/steamapps/common/";
// config_info is a few lines of paths.
constexpr std::size_t MaxConfigInfoSize = 64 * 1024;

// What tells one Proton from another in its folder's name: "80" of
// "Proton 8.0", "experimental" of "Proton - Experimental".
std::optional<std::string> ProtonKey(std::string_view Folder) {
  // "Proton 5.13" gives "513". A folder named just "Proton" gives an empty key, which still counts
  // as a Proton, unlike nullopt.
  std::string Name = AsciiLowered(Folder);
  if (Name.rfind("proton", 0) != 0)
    return std::nullopt;
  std::string Key;
  for (char C : Name.substr(6))
    if (C != ' ' && C != '-' && C != '.' && C != '_')
      Key += C;
  return Key;
}

std::string Tail(const std::string &Path) { return Path.substr(Path.rfind('/') + 1); }

std::optional<std::string> IfProton(const std::string &Folder) {
  if (platform::FileExists(Folder + "/proton"))
    return Folder;
  return std::nullopt;
}

// Searches depth first, so the block may sit at any level; a text value under the same key is
// passed over.
const VdfNode *FindBlock(const VdfNode &Node, std::string_view Key) {
  for (const VdfNode &Child : Node.Children) {
    if (!Child.IsBlock)
      continue;
    if (EqualIgnoringAsciiCase(Child.Key, Key))
      return &Child;
    if (const VdfNode *Found = FindBlock(Child, Key))
      return Found;
  }
  return nullptr;
}

// The compatibility tool config.vdf names for the app, else for every app.
std::optional<std::string> ToolOfApp(const SteamClient &Client) {
  SteamFile Config = ReadSteamFile(Client.Root + "/config/config.vdf");
  const VdfNode *Mapping = Config.Top ? FindBlock(*Config.Top, "CompatToolMapping") : nullptr;
  if (!Mapping)
    return std::nullopt;
  // The app's own entry comes before "0". An entry whose name is missing, empty, ".." or holds a
  // slash does not end the search: with an empty name under the app, the one under "0" is used.
  for (const std::string &App : {Client.AppId, std::string("0")})
    if (const VdfNode *Entry = Mapping->Find(App))
      if (std::optional<std::string> Name = Entry->Text("name");
          Name && !Name->empty() && Name->find('/') == std::string::npos && *Name != "..")
        return Name;
  return std::nullopt;
}

// The steamapps/common/Proton* folders of the root's libraries.
std::vector<std::string> ProtonFolders(const SteamClient &Client) {
  std::vector<std::string> Folders;
  for (const std::string &Library : Client.Libraries) {
    std::string Folder = Library + std::string(Common);
    for (const platform::DirEntry &Entry : platform::ListDirectory(Folder))
      if (ProtonKey(Entry.Name))
        Folders.push_back(Folder + Entry.Name);
  }
  // ChooseProton keeps the first of equally new folders, so this order by full path settles ties,
  // not the order of the directory listing.
  std::sort(Folders.begin(), Folders.end());
  return Folders;
}

// The root of the home whose libraries include the client's, else the
// library itself.
void SetRoot(SteamClient &Client, const HomeFolders &Home) {
  // Both sides of the comparison go through PathIdentity, since links can give one folder several
  // paths.
  std::string Library = platform::PathIdentity(Client.Library);
  std::vector<std::string> Damaged;
  for (const std::string &Root :
       Home.Home ? SteamRoots(*Home.Home, Home.DataHome) : std::vector<std::string>()) {
    std::vector<std::string> Libraries = LibrariesOfRoot(Root, Damaged);
    if (std::any_of(Libraries.begin(), Libraries.end(), [&](const std::string &Each) {
          return platform::PathIdentity(Each) == Library;
        })) {
      Client.Root = Root;
      Client.Libraries = std::move(Libraries);
      return;
    }
  }
  // A damaged list matters only once no root has matched, since it might have named this library;
  // a match in another root returns before this.
  if (!Damaged.empty())
    throw Error(Str(texts::SteamFileDamaged) + "\r\n" + Damaged.front());
  Client.Root = Client.Library;
  Client.Libraries = {Client.Library};
}

} // namespace

std::optional<SteamClient> SteamClientOf(const std::string &Exe, const HomeFolders &Home) {
  // The last "/steamapps/common/" counts. For "/mnt/g/steamapps/common/Foo/bin/a.exe" At is 6 and
  // Slash 27, so the library is "/mnt/g" and the folder "Foo". An executable directly in common
  // has no further slash, and At 0 would leave the library empty; both give nullopt.
  std::size_t At = Exe.rfind(Common);
  std::size_t Slash = At == std::string::npos ? At : Exe.find('/', At + Common.size());
  if (At == 0 || Slash == std::string::npos)
    return std::nullopt;
  SteamClient Client;
  Client.Library = Exe.substr(0, At);
  std::string Folder = Exe.substr(At + Common.size(), Slash - At - Common.size());
  std::vector<std::string> Damaged;
  Client.Apps = AppsOfLibrary(Client.Library, Damaged);
  // The first manifest with this folder wins, as later ones find AppId set. Letter case has to
  // match.
  for (const SteamApp &App : Client.Apps)
    if (App.InstallDir == Folder && Client.AppId.empty())
      Client.AppId = App.AppId;
  if (Client.AppId.empty() && !Damaged.empty())
    throw Error(Str(texts::SteamFileDamaged) + "\r\n" + Damaged.front());
  if (Client.AppId.empty())
    return std::nullopt;
  Client.InstallDir = Client.Library + std::string(Common) + Folder;
  SetRoot(Client, Home);
  return Client;
}

std::vector<std::string> ProtonFoldersInConfigInfo(std::string_view Text) {
  std::vector<std::string> Folders;
  while (!Text.empty()) {
    std::size_t End = std::min(Text.find('\n'), Text.size());
    std::string_view Line = Text.substr(0, End);
    Text.remove_prefix(std::min(End + 1, Text.size()));
    std::size_t Files = Line.rfind("/files/"), Dist = Line.rfind("/dist/");
    // npos is the largest size_t, so std::max alone would let a missing marker win over a found
    // one. With both present the later counts: in "/dist/Proton 9.0/files/lib" Dist is 0 and Files
    // 16, which gives "/dist/Proton 9.0".
    std::size_t At = Files == std::string_view::npos  ? Dist
                     : Dist == std::string_view::npos ? Files
                                                      : std::max(Files, Dist);
    if (Line.empty() || Line.front() != '/' || At == std::string_view::npos || At == 0)
      continue;
    std::string Folder(Line.substr(0, At));
    if (std::find(Folders.begin(), Folders.end(), Folder) == Folders.end())
      Folders.push_back(Folder);
  }
  return Folders;
}

bool ProtonFolderFitsTool(std::string_view Folder, std::string_view Tool) {
  std::optional<std::string> Key = ProtonKey(Folder);
  std::string Name = AsciiLowered(Tool);
  // A bare "proton_" is refused, as its empty rest would equal the key of a folder named "Proton".
  if (!Key || Name.rfind("proton_", 0) != 0 || Name.size() == 7)
    return false;
  Name.erase(0, 7);
  // "proton_8" leaves "8", which fits the key "80" of "Proton 8.0" only with the added "0";
  // "proton_513" leaves "513" and fits directly.
  return *Key == Name || *Key == Name + "0";
}

bool NewerProton(std::string_view A, std::string_view B) {
  bool ExperimentalA = ProtonKey(A) == "experimental",
       ExperimentalB = ProtonKey(B) == "experimental";
  if (ExperimentalA != ExperimentalB)
    return ExperimentalA;
  // Strictly greater, so of two equal names neither is newer; two Experimental folders are
  // compared by their numbers as well.
  return NumbersInName(A) > NumbersInName(B);
}

std::vector<std::string> CompatToolFolders(const std::string &Root,
                                           const std::optional<std::string> &ExtraPaths) {
  std::vector<std::string> Folders = {Root + "/compatibilitytools.d",
                                      "/usr/share/steam/compatibilitytools.d",
                                      "/usr/local/share/steam/compatibilitytools.d"};
  // Extra is a view of this string, which therefore has to outlive the loop.
  std::string Paths = ExtraPaths.value_or("");
  std::string_view Extra = Paths;
  while (!Extra.empty()) {
    std::size_t Colon = std::min(Extra.find(':'), Extra.size());
    // Empty parts are dropped: "/a::/b" adds "/a" and "/b".
    if (Colon > 0)
      Folders.emplace_back(Extra.substr(0, Colon));
    Extra.remove_prefix(std::min(Colon + 1, Extra.size()));
  }
  return Folders;
}

std::optional<std::string> CompatToolNamed(const std::vector<std::string> &Folders,
                                           std::string_view Name) {
  for (const std::string &Folder : Folders)
    for (const platform::DirEntry &Entry : platform::ListDirectory(Folder)) {
      std::string Tool = Folder + "/" + Entry.Name;
      SteamFile Declared = ReadSteamFile(Tool + "/compatibilitytool.vdf");
      // A declaration that is missing or cannot be read leaves Tools null and the search goes on.
      // The first tool that declares the name wins, so the order of Folders is the precedence.
      const VdfNode *Tools = Declared.Top ? FindBlock(*Declared.Top, "compat_tools") : nullptr;
      const VdfNode *Named = Tools ? Tools->Find(Name) : nullptr;
      if (!Named || !Named->IsBlock)
        continue;
      std::string Install = Named->Text("install_path").value_or(".");
      if (Install.empty() || Install == ".")
        return Tool;
      return Install.front() == '/' ? Install : Tool + "/" + Install;
    }
  return std::nullopt;
}

std::optional<std::string> ChooseProton(const SteamClient &Client, const std::string &CompatData,
                                        const std::vector<std::string> &ToolFolders) {
  std::vector<std::string> Folders = ProtonFolders(Client);
  // A step whose folder holds no proton script falls through to the next, so a mapping to such a
  // tool still ends in config_info's Proton or the newest one.
  if (std::optional<std::string> Tool = ToolOfApp(Client)) {
    if (std::optional<std::string> Named = CompatToolNamed(ToolFolders, *Tool))
      if (std::optional<std::string> Proton = IfProton(*Named))
        return Proton;
    for (const std::string &Folder : Folders)
      if (ProtonFolderFitsTool(Tail(Folder), *Tool))
        if (std::optional<std::string> Proton = IfProton(Folder))
          return Proton;
  }
  // These paths may be those of Flatpak's sandbox, so HostPathOfRoot translates each before its
  // script is looked for.
  if (std::optional<std::string> Info =
          platform::ReadFileIfPossible(CompatData + "/config_info", MaxConfigInfoSize))
    for (const std::string &Folder : ProtonFoldersInConfigInfo(*Info))
      if (std::optional<std::string> Proton = IfProton(HostPathOfRoot(Client.Root, Folder)))
        return Proton;
  std::optional<std::string> Newest;
  // The script is checked before the names are compared, so a newer folder without one cannot
  // displace an older Proton that has it.
  for (const std::string &Folder : Folders)
    if (IfProton(Folder) && (!Newest || NewerProton(Tail(Folder), Tail(*Newest))))
      Newest = Folder;
  return Newest;
}

} // namespace zandrel
