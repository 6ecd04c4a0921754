/*
 * Builds the LD_LIBRARY_PATH text for a game from three sources: the system's library folders, the
 * runtime's folders and the inherited value. LdconfigListing fetches the text that LdconfigFolders
 * parses line by line, counts and ranks, and LutrisLibraryPath takes that text as
 * Libraries.Listing, so it has to be fetched first. The order in which folders are appended is the
 * order the loader searches them in.
 */
#include "installs/lutris_runtime.h"

#include "platform/dirs.h"
#include "platform/platform.h"
#include "wine/wine_paths.h"

#include <algorithm>
#include <map>

namespace zandrel {
namespace {

// A system with a hundred thousand libraries lists about 8 MiB.
constexpr std::size_t MaxListing = 16 << 20;

struct ListedLibrary {
  std::string Name;
  std::string Folder;
};

// "<name> (<flags>) => <path>", taken as Lutris' pattern takes it: the name
// up to the last " (" that a ") => " follows, the flags up to the last
// ") => "; nullopt for a line of another form or of another architecture.
std::optional<ListedLibrary> LibraryOfLine(std::string_view Line) {
  // The step left stops at 0, since Open - 1 would wrap round to npos and find the last " (" again
  // without end.
  for (std::size_t Open = Line.rfind(" ("); Open != std::string_view::npos;
       Open = Open == 0 ? std::string_view::npos : Line.rfind(" (", Open - 1)) {
    // Arrow is the same on each pass, so only Open moves: in "a.so (libc6) => /opt/x (1)/a.so" the
    // last " (" lies in the path, behind the arrow, and the one before it is taken.
    std::size_t Arrow = Line.rfind(") => ");
    if (Arrow == std::string_view::npos || Arrow < Open + 2)
      continue;
    // Commas at both ends and no blanks let a flag be found whole: "libc6,x32" becomes
    // ",libc6,x32,".
    std::string Flags(1, ',');
    for (char C : Line.substr(Open + 2, Arrow - Open - 2))
      if (C != ' ')
        Flags += C;
    Flags += ',';
    // Lutris counts x86-64 and i386 libraries; x32 ones are neither.
    if (Flags.find(",x32,") != std::string::npos && Flags.find(",x86-64,") == std::string::npos)
      return std::nullopt;
    return ListedLibrary{std::string(Line.substr(0, Open)),
                         ParentFolder(std::string(Line.substr(Arrow + 5)))};
  }
  return std::nullopt;
}

bool Exists(const std::string &Path) {
  return platform::DirectoryExists(Path) || platform::FileExists(Path);
}

// Lutris' multiarch_lib_folders.
constexpr std::string_view Pairs[][2] = {
    {"/lib", "/lib64"},
    {"/lib32", "/lib64"},
    {"/usr/lib", "/usr/lib64"},
    {"/usr/lib32", "/usr/lib64"},
    {"/lib/i386-linux-gnu", "/lib/x86_64-linux-gnu"},
    {"/usr/lib/i386-linux-gnu", "/usr/lib/x86_64-linux-gnu"},
    {"/usr/lib", "/opt/32/lib"},
};

// 32-bit folders come before 64-bit ones; both can share one path because the loader passes over
// libraries of the other word size.
constexpr std::string_view RuntimeFolders[] = {
    "Ubuntu-18.04-i686",
    "steam/i386/lib/i386-linux-gnu",
    "steam/i386/lib",
    "steam/i386/usr/lib/i386-linux-gnu",
    "steam/i386/usr/lib",
    "Ubuntu-18.04-x86_64",
    "steam/amd64/lib/x86_64-linux-gnu",
    "steam/amd64/lib",
    "steam/amd64/usr/lib/x86_64-linux-gnu",
    "steam/amd64/usr/lib",
};

void AddSystemFolders(const LutrisLibraries &Libraries, std::vector<std::string> &Path) {
  std::vector<std::string> Listed = LdconfigFolders(Libraries.Listing);
  Path.insert(Path.end(), Listed.begin(), Listed.end());
  auto Unlisted = [&](std::string_view Folder) {
    return std::find(Listed.begin(), Listed.end(), Folder) == Listed.end();
  };
  // Folders are looked for below Root but added without it. Only the listing is checked for
  // repeats, so /usr/lib, which is in two pairs, can be added twice.
  for (const auto &[Low, High] : Pairs) {
    std::string A = Libraries.Root + std::string(Low), B = Libraries.Root + std::string(High);
    // A 64-bit folder that is the 32-bit one under another name is skipped.
    if (!Exists(A) || !Exists(B) || platform::PathIdentity(A) == platform::PathIdentity(B))
      continue;
    for (std::string_view Folder : {Low, High})
      if (Unlisted(Folder))
        Path.emplace_back(Folder);
  }
}

} // namespace

std::vector<std::string> LdconfigFolders(std::string_view Listing) {
  // Lutris counts the folders library by library, each name's in turn.
  std::vector<std::string> Names;
  // The map sorts its names, so Names keeps the order they came in. With a in /x, b in /y, then a
  // in /z, the folders are counted as /x, /z, /y.
  std::map<std::string, std::vector<std::string>> FoldersOf;
  for (std::size_t At = 0; At < Listing.size();) {
    // A last line without a newline ends at the listing's size; At then passes the size and the
    // loop stops.
    std::size_t End = std::min(Listing.find('\n', At), Listing.size());
    std::string_view Line = Listing.substr(At, End - At);
    At = End + 1;
    // Library lines start with a tab; the heading ldconfig prints above them does not.
    if (Line.empty() || Line.front() != '\t')
      continue;
    Line = Line.substr(Line.find_first_not_of('\t') == std::string_view::npos
                           ? Line.size()
                           : Line.find_first_not_of('\t'));
    while (!Line.empty() && Line.back() == '\t')
      Line.remove_suffix(1);
    if (std::optional<ListedLibrary> Library = LibraryOfLine(Line)) {
      auto [Entry, New] = FoldersOf.try_emplace(Library->Name);
      if (New)
        Names.push_back(Library->Name);
      Entry->second.push_back(Library->Folder);
    }
  }
  std::vector<std::pair<std::string, std::size_t>> Counts;
  for (const std::string &Name : Names)
    for (const std::string &Folder : FoldersOf[Name]) {
      auto Met = std::find_if(Counts.begin(), Counts.end(),
                              [&](const auto &Count) { return Count.first == Folder; });
      if (Met == Counts.end())
        Counts.emplace_back(Folder, 1);
      else
        ++Met->second;
    }
  // The sort must be stable, or folders with equal counts would lose the order they were first met
  // in.
  std::stable_sort(Counts.begin(), Counts.end(),
                   [](const auto &A, const auto &B) { return A.second > B.second; });
  std::vector<std::string> Folders;
  for (const auto &Count : Counts)
    Folders.push_back(Count.first);
  return Folders;
}

std::string LutrisLibraryPath(const LutrisLibraries &Libraries) {
  std::vector<std::string> Path;
  if (Libraries.PreferSystem) {
    if (Libraries.WineFolder)
      for (const char *Lib : {"/lib", "/lib64", "/lib/i386-linux-gnu", "/lib/x86_64-linux-gnu"})
        if (Exists(*Libraries.WineFolder + Lib))
          Path.push_back(*Libraries.WineFolder + Lib);
    AddSystemFolders(Libraries, Path);
  }
  for (std::string_view Folder : RuntimeFolders)
    Path.push_back(Libraries.Runtime + "/" + std::string(Folder));
  // Last, so that a library found in a folder above wins over an inherited one.
  if (Libraries.Inherited)
    Path.push_back(*Libraries.Inherited);
  std::string Text;
  for (const std::string &Folder : Path)
    Text += (Text.empty() ? "" : ":") + Folder;
  return Text;
}

std::string LdconfigListing() {
  std::optional<std::string> Ldconfig = platform::FindOnPath("ldconfig");
  for (const char *Candidate : {"/sbin/ldconfig", "/usr/sbin/ldconfig"})
    if (!Ldconfig && platform::FileExists(Candidate))
      Ldconfig = Candidate;
  if (!Ldconfig)
    return "";
  // With "" LdconfigFolders returns nothing, and the folder pairs that exist are then all added as
  // unlisted.
  return platform::OutputOf({{*Ldconfig, "-p"}, {}}, MaxListing).value_or("");
}

} // namespace zandrel
