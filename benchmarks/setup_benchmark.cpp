// Finding the clients on a generated machine: three Wine prefixes with
// clients, a Windows folder and client data, and a home folder of other
// files, 100,000 files in all. The goal is well under a second.

#include "setup/discovery.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace zandrel {
namespace {

namespace fs = std::filesystem;

constexpr int TotalFiles = 100000;

class Machine {
public:
  Machine() {
    Root = fs::temp_directory_path() / ("zandrel-setup-bench-" + std::to_string(getpid()));
    fs::path Home = Root / "home";
    const fs::path Prefixes[] = {Home / ".wine", Home / "Games" / "world-of-tanks",
                                 Home / ".local/share/Steam/steamapps/compatdata/1407200/pfx"};
    for (const fs::path &Prefix : Prefixes) {
      fs::path Drive = Prefix / "drive_c";
      Files(Drive / "windows" / "system32", 8000);
      Files(Drive / "users" / "player" / "AppData", 2000);
      for (const char *Region : {"EU", "NA", "RU"}) {
        fs::path Folder = Drive / "Games" / (std::string("World_of_Tanks_") + Region);
        MakeClient(Folder, Region);
        Files(Folder / "res" / "packages", 3000);
        Files(Folder / "replays", 1000);
      }
    }
    // The rest: a home folder of documents, music and code, within the
    // depth a named folder is searched to, so that every folder is listed.
    for (int Folder = 0; Created < TotalFiles; ++Folder)
      Files(Home / ("folder" + std::to_string(Folder % 10)) / ("sub" + std::to_string(Folder)),
            std::min(500, TotalFiles - Created));
    NamedFolder = Home.string();
    HomeFolder = Home.string();
  }
  ~Machine() { fs::remove_all(Root); }

  std::string NamedFolder, HomeFolder;
  int Created = 0;

private:
  void Files(const fs::path &Folder, int Count) {
    fs::create_directories(Folder);
    for (int I = 0; I < Count; ++I)
      std::ofstream(Folder / ("file" + std::to_string(I) + ".dat"));
    Created += Count;
  }

  void MakeClient(const fs::path &Folder, const char *Region) {
    fs::create_directories(Folder);
    std::ofstream(Folder / "version.xml")
        << "<version.xml><version> v.1.26.0.0 #1 </version><meta><realm>" << Region
        << "</realm></meta></version.xml>";
    std::ofstream(Folder / "WorldOfTanks.exe");
    Created += 2;
  }

  fs::path Root;
};

Machine &TheMachine() {
  static Machine Generated;
  return Generated;
}

// The known places only: the prefixes and what they record.
void BM_FindClientsInThreePrefixes(benchmark::State &State) {
  SearchSettings Settings;
  Settings.Home = TheMachine().HomeFolder;
  for (auto _ : State) {
    Discovery Found = FindClients(Settings);
    if (Found.Clients.size() != 9)
      State.SkipWithError("not every client was found");
  }
}
BENCHMARK(BM_FindClientsInThreePrefixes)->Unit(benchmark::kMillisecond);

// The player names the whole home folder as well: it is searched a few
// levels deep.
void BM_FindClientsWithTheHomeFolderNamed(benchmark::State &State) {
  SearchSettings Settings;
  Settings.Home = TheMachine().HomeFolder;
  Settings.NamedFolders = {TheMachine().NamedFolder};
  for (auto _ : State) {
    Discovery Found = FindClients(Settings);
    if (Found.Clients.size() != 9)
      State.SkipWithError("not every client was found");
  }
  State.counters["files"] = TheMachine().Created;
}
BENCHMARK(BM_FindClientsWithTheHomeFolderNamed)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zandrel
