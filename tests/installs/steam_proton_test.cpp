/*
 * Checks which Proton build a Steam game runs with, starting from the path of its exe.
 * SteamClientOf turns that path into library, app id and root; ChooseProton then weighs the user's
 * mapping in config.vdf, the build of the last run in config_info and what is installed. The small
 * helpers behind that choice are tested first, on names alone: reading config_info, matching a
 * folder to a tool name and ordering versions. The tests that need folders build them in a
 * temporary place and run on Linux only.
 */
#include "installs/steam_proton.h"

#include "base/error.h"
#include "base/texts.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

namespace fs = std::filesystem;

TEST(ProtonFoldersInConfigInfo, TakesTheFolderAboveFilesOrDist) {
  // Two lines lead to Proton 8.0 but it is listed once, and the stray carriage return does no
  // harm. The last dist or files in a path is the one that counts: cutting
  // /mnt/dist/files/GE-Proton9-1/files/share at the first would give /mnt. Relative paths are
  // skipped, as is /files/at/root, which has no folder above files.
  EXPECT_EQ(
      ProtonFoldersInConfigInfo("8.0-105\n"
                                "/home/u/.steam/steam/steamapps/common/Proton 8.0/dist/share/"
                                "fonts/\n"
                                "/home/u/.steam/steam/steamapps/common/Proton 8.0/dist/lib/\r\n"
                                "/mnt/dist/files/GE-Proton9-1/files/share/default_pfx/\n"
                                "relative/Proton/files/x\n/files/at/root\n"),
      (std::vector<std::string>{"/home/u/.steam/steam/steamapps/common/Proton 8.0",
                                "/mnt/dist/files/GE-Proton9-1"}));
  EXPECT_TRUE(ProtonFoldersInConfigInfo("").empty());
}

TEST(ProtonFolderFitsTool, NamesOfConfigVdf) {
  struct Case {
    // A minor version of 0 is dropped and any other is joined without its dot: 8.0 is proton_8,
    // 10.0 is proton_10, 5.13 is proton_513. The whole name has to match, so proton_51 does not
    // fit 5.13, and a bare proton_ fits nothing here.
    std::string_view Folder, Tool;
    bool Fits;
  } Cases[] = {
      {"Proton 8.0", "proton_8", true},
      {"Proton 8.0", "Proton_8", true},
      {"Proton 5.13", "proton_513", true},
      {"Proton 6.3", "proton_63", true},
      {"Proton 10.0", "proton_10", true},
      {"Proton - Experimental", "proton_experimental", true},
      {"Proton Hotfix", "proton_hotfix", true},
      {"Proton 8.0", "proton_9", false},
      {"Proton 8.0", "proton_", false},
      {"Proton 8.0", "GE-Proton8-25", false},
      {"Proton 5.13", "proton_51", false},
      {"SteamLinuxRuntime", "proton_8", false},
  };
  for (const Case &Each : Cases) {
    SCOPED_TRACE(std::string(Each.Folder) + " " + std::string(Each.Tool));
    EXPECT_EQ(ProtonFolderFitsTool(Each.Folder, Each.Tool), Each.Fits);
  }
}

TEST(NewerProton, ByVersionWithExperimentalNewest) {
  // From newest to oldest.
  std::string_view Order[] = {"Proton - Experimental", "Proton 10.0", "Proton 9.0",   "Proton 8.0",
                              "Proton 5.13",           "Proton 5.0",  "Proton Hotfix"};
  // Each pair is tried both ways round, and each name against itself, where the answer must be
  // false: a strict order, as sorting and picking a maximum need. Comparing as text would put 10.0
  // below 9.0. Hotfix has no number and comes last, while Experimental has none either and comes
  // first.
  for (std::size_t I = 0; I < std::size(Order); ++I)
    for (std::size_t J = 0; J < std::size(Order); ++J) {
      SCOPED_TRACE(std::string(Order[I]) + " / " + std::string(Order[J]));
      EXPECT_EQ(NewerProton(Order[I], Order[J]), I < J);
    }
}

#ifndef _WIN32
// Linux only: Steam's paths are joined with "/".
void Write(const fs::path &Path, std::string_view Bytes) {
  fs::create_directories(Path.parent_path());
  test::WriteBytes(Path.string(), Bytes);
}

// Builds a config.vdf with one entry in Steam's tool mapping. App "0" stands for the default that
// applies to games without an entry of their own, as the cases with that id show.
std::string Mapping(std::string_view App, std::string_view Name) {
  return "\"InstallConfigStore\" { \"Software\" { \"Valve\" { \"Steam\" { \"CompatToolMapping\" { "
         "\"" +
         std::string(App) + "\" { \"name\" \"" + std::string(Name) +
         "\" \"config\" \"\" \"priority\" \"250\" } } } } } }";
}

TEST(ChooseProton, TheMappingThenLastRunThenTheNewest) {
  struct Case {
    // Folders with a script: "common/..." of the root, "d:..." of the other
    // library, "tools:<folder>=<name>" of compatibilitytools.d and
    // "extra:<folder>=<name>" of an extra tools folder, declaring that name.
    std::vector<std::string> Protons;
    // An empty text means the file is not written at all. {root} stands for the Steam root, whose
    // path is known only once the temporary folder exists.
    std::string ConfigInfo, ConfigVdf;
    // The source that names a build loses its say when that build is not on disk: config_info
    // naming an absent Proton 7.0, or a mapping to an absent proton_6, falls to the newest. A
    // custom tool is matched by the name it declares, not by its folder, so GE-Proton9-1 finds "my
    // build". It is never taken as the newest: with no match, Proton 8.0 wins over the GE folder.
    // A broken config.vdf counts as no mapping.
    std::string Chosen; // as in Protons; empty for none
  } Cases[] = {
      {{"Proton 7.0", "Proton 8.0", "Proton - Experimental"},
       "7.0-6\n{root}/steamapps/common/Proton 7.0/dist/share/fonts/\n",
       Mapping("1407200", "proton_8"),
       "Proton 8.0"},
      {{"Proton 7.0", "Proton 8.0", "Proton - Experimental"},
       "7.0-6\n{root}/steamapps/common/Proton 7.0/dist/share/fonts/\n",
       "",
       "Proton 7.0"},
      {{"Proton 8.0", "Proton - Experimental"},
       "7.0-6\n{root}/steamapps/common/Proton 7.0/dist/share/fonts/\n",
       "",
       "Proton - Experimental"},
      {{"d:Proton 9.0", "Proton - Experimental"},
       "",
       Mapping("1407200", "proton_9"),
       "d:Proton 9.0"},
      {{"tools:GE-Proton9-1=Something else", "tools:my build=GE-Proton9-1", "Proton 8.0"},
       "",
       Mapping("1407200", "GE-Proton9-1"),
       "tools:my build=GE-Proton9-1"},
      {{"tools:GE-Proton9-1=Something else", "Proton 8.0"},
       "",
       Mapping("1407200", "GE-Proton9-1"),
       "Proton 8.0"},
      {{"extra:ge=GE-Proton10-4", "Proton 8.0"},
       "",
       Mapping("0", "GE-Proton10-4"),
       "extra:ge=GE-Proton10-4"},
      {{"Proton 7.0", "Proton 8.0"}, "", Mapping("0", "proton_7"), "Proton 7.0"},
      {{"Proton 7.0", "Proton 8.0"}, "", Mapping("1407200", "proton_6"), "Proton 8.0"},
      {{"Proton 5.13", "d:Proton 10.0", "Proton 9.0", "Proton Hotfix"}, "", "", "d:Proton 10.0"},
      {{"Proton 8.0", "d:Proton - Experimental"}, "", "\"broken", "d:Proton - Experimental"},
      {{}, "7.0-6\n{root}/steamapps/common/Proton 7.0/dist/share/fonts/\n", "", ""},
  };
  for (const Case &Each : Cases) {
    // A new folder for each case, so that builds made for an earlier one can't be chosen in a
    // later one.
    test::ScopedTempDir Dir;
    fs::path Root = Dir.Path() / "Steam", Disk = Dir.Path() / "disk" / "SteamLibrary";
    fs::path Extra = Dir.Path() / "extra";
    // The game lies in Disk while Steam's root is elsewhere. Its compatdata is therefore under
    // Disk, and Protons from both places are candidates.
    SteamClient Client{
        Disk.string(), "1407200", "", Root.string(), {Root.string(), Disk.string()}, {}};
    SCOPED_TRACE(Each.Chosen);
    auto FolderOf = [&](const std::string &Name) {
      // Without a colon find gives npos, and npos + 1 wraps to 0, so the whole name is kept. For
      // "tools:my build=GE-Proton9-1" the two cuts leave "my build".
      std::string Folder = Name.substr(Name.find(':') + 1);
      Folder = Folder.substr(0, Folder.find('='));
      if (Name.rfind("d:", 0) == 0)
        return Disk / "steamapps" / "common" / Folder;
      if (Name.rfind("tools:", 0) == 0)
        return Root / "compatibilitytools.d" / Folder;
      if (Name.rfind("extra:", 0) == 0)
        return Extra / Folder;
      return Root / "steamapps" / "common" / Name;
    };
    for (const std::string &Proton : Each.Protons) {
      // The script is what makes a folder a Proton; its contents play no part in the choice.
      Write(FolderOf(Proton) / "proton", "#!/bin/sh\n");
      // Only names with "=" get a tool description, and the part after the sign becomes the
      // declared name.
      if (std::size_t Equals = Proton.find('='); Equals != std::string::npos)
        Write(FolderOf(Proton) / "compatibilitytool.vdf",
              "\"compatibilitytools\"\n{\n  \"compat_tools\"\n  {\n    \"" +
                  Proton.substr(Equals + 1) +
                  "\" // Internal name of this tool\n    {\n      \"install_path\" \".\"\n"
                  "      \"display_name\" \"A Proton\"\n      \"from_oslist\" \"windows\"\n"
                  "      \"to_oslist\" \"linux\"\n    }\n  }\n}\n");
    }
    // A Proton folder without its script is none.
    fs::create_directories(Root / "steamapps" / "common" / "Proton 99.0" / "dist");
    std::string Info = Each.ConfigInfo;
    if (std::size_t At = Info.find("{root}"); At != std::string::npos)
      Info.replace(At, 6, Root.string());
    fs::path CompatData = Disk / "steamapps" / "compatdata" / "1407200";
    if (!Info.empty())
      Write(CompatData / "config_info", Info);
    if (!Each.ConfigVdf.empty())
      Write(Root / "config" / "config.vdf", Each.ConfigVdf);
    // The extra folders end in a colon on purpose: the empty piece after it must not become a
    // folder to search.
    std::optional<std::string> Chosen = ChooseProton(
        Client, CompatData.string(), CompatToolFolders(Root.string(), Extra.string() + ":"));
    // One comparison for both outcomes would need a folder for the empty name, and FolderOf would
    // make that the common folder itself.
    if (Each.Chosen.empty())
      EXPECT_EQ(Chosen, std::nullopt);
    else
      EXPECT_EQ(Chosen, FolderOf(Each.Chosen).string());
  }
}

TEST(CompatToolFolders, TheRootsThenTheSystemsThenTheExtraOnes) {
  // The double colon leaves an empty piece between /opt/a and /opt/b, which is dropped.
  EXPECT_EQ(CompatToolFolders("/h/.steam/root", "/opt/a::/opt/b"),
            (std::vector<std::string>{
                "/h/.steam/root/compatibilitytools.d", "/usr/share/steam/compatibilitytools.d",
                "/usr/local/share/steam/compatibilitytools.d", "/opt/a", "/opt/b"}));
  EXPECT_EQ(CompatToolFolders("/r", std::nullopt).size(), 3u);
}

TEST(SteamClientOf, TheAppAndTheRootThatListsItsLibrary) {
  test::ScopedTempDir Dir;
  test::ScopedEnvironment Environment;
  fs::path Home = Dir.Path() / "home", Root = Home / ".local/share/Steam";
  fs::path Disk = Dir.Path() / "disk" / "SteamLibrary", Lone = Dir.Path() / "lone";
  Environment.Set("HOME", Home.string());
  // A value set on the machine that runs the test could otherwise point to another Steam.
  Environment.Unset("XDG_DATA_HOME");
  Write(Root / "steamapps" / "libraryfolders.vdf", "\"libraryfolders\" { \"0\" { \"path\" \"" +
                                                       Root.string() + "\" } \"1\" { \"path\" \"" +
                                                       Disk.string() + "\" } }");
  fs::create_directories(Home / ".steam");
  fs::create_directory_symlink(Root, Home / ".steam" / "steam");
  // Both libraries get a good manifest and a truncated one. The good one is enough to find the
  // game, so the broken neighbour must not matter until a folder is looked up that no manifest
  // claims. Lone is listed by no root.
  for (const fs::path &Library : {Disk, Lone}) {
    Write(Library / "steamapps" / "appmanifest_1407200.acf",
          "\"AppState\" { \"appid\" \"1407200\" \"installdir\" \"World of Tanks\" }");
    Write(Library / "steamapps" / "appmanifest_7.acf", "\"AppState\" {");
  }
  std::string Exe = "/steamapps/common/World of Tanks/WorldOfTanks.exe";
  std::optional<SteamClient> Client =
      SteamClientOf(Disk.string() + Exe, HomeFolders::OfEnvironment());
  ASSERT_TRUE(Client);
  EXPECT_EQ(Client->Library, Disk.string());
  EXPECT_EQ(Client->AppId, "1407200");
  EXPECT_EQ(Client->Root, Root.string());
  EXPECT_EQ(Client->Libraries, (std::vector<std::string>{Root.string(), Disk.string()}));
  // A library no root lists is its own root.
  Client = SteamClientOf(Lone.string() + "/steamapps/common/World of Tanks/bin/WorldOfTanks.exe",
                         HomeFolders::OfEnvironment());
  ASSERT_TRUE(Client);
  EXPECT_EQ(Client->Root, Lone.string());
  EXPECT_EQ(Client->Libraries, std::vector<std::string>{Lone.string()});
  // Neither path has a game folder below steamapps/common, so there is no folder to look up. The
  // result is none, without an error, although Disk still holds the damaged manifest.
  for (const std::string &Other : {Disk.string() + "/steamapps/common/WorldOfTanks.exe",
                                   Disk.string() + "/WorldOfTanks.exe"}) {
    SCOPED_TRACE(Other);
    EXPECT_FALSE(SteamClientOf(Other, HomeFolders::OfEnvironment()));
  }
  // A folder no manifest names may be the damaged one's: never taken for
  // a client of no tool.
  try {
    SteamClientOf(Disk.string() + "/steamapps/common/Other Game/WorldOfTanks.exe",
                  HomeFolders::OfEnvironment());
    // Reached only if the call returned instead of throwing.
    ADD_FAILURE() << "a damaged manifest was passed over";
  } catch (const Error &E) {
    EXPECT_EQ(std::string(E.what()), Str(texts::SteamFileDamaged) + "\r\n" + Disk.string() +
                                         "/steamapps/appmanifest_7.acf");
  }
  // Nor is one whose manifest says it is not installed.
  Write(Lone / "steamapps" / "appmanifest_1407200.acf",
        "\"AppState\" { \"appid\" \"1407200\" \"StateFlags\" \"1026\" \"installdir\" "
        "\"World of Tanks\" }");
  // Must go before the next call: with a damaged manifest left in the library, an unclaimed folder
  // raises the error checked above, and the plain "none" expected here would not be reached.
  fs::remove(Lone / "steamapps" / "appmanifest_7.acf");
  EXPECT_FALSE(SteamClientOf(Lone.string() + "/steamapps/common/World of Tanks/WorldOfTanks.exe",
                             HomeFolders::OfEnvironment()));
}
#endif

} // namespace
} // namespace zandrel
