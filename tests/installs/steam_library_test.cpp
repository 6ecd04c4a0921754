/*
 * Checks the way from Steam's files to the games on disk. Roots are found from the home folder, a
 * root's libraryfolders.vdf gives its libraries, and the manifests in a library give its apps. The
 * first tests feed parsed text straight to the two interpreters, LibraryPaths and AppOfManifest;
 * the later ones build a small Steam tree in a temporary folder. Damaged files are collected by
 * path along the way, apart from the results, so one bad file does not hide the good ones.
 */
#include "installs/steam_library.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

namespace fs = std::filesystem;

TEST(LibraryPaths, TheNumberedEntriesOfNewAndOldSteam) {
  struct Case {
    std::string_view Text;
    // No list and an empty list differ: a text whose top is not a libraryfolders block gives none,
    // while a proper block without a usable entry gives an empty vector. Key x is not a number and
    // entry 1 has an empty path, so both are passed over.
    std::optional<std::vector<std::string>> Paths;
  } Cases[] = {
      {"\"libraryfolders\" { \"0\" { \"path\" \"/home/u/.local/share/Steam\" \"label\" \"\" }"
       " \"1\" { \"path\" \"/mnt/games/SteamLibrary\" \"apps\" { \"1407200\" \"1\" } } }",
       std::vector<std::string>{"/home/u/.local/share/Steam", "/mnt/games/SteamLibrary"}},
      {"\"LibraryFolders\" { \"TimeNextStatsReport\" \"1\" \"ContentStatsID\" \"2\""
       " \"1\" \"/mnt/old\" }",
       std::vector<std::string>{"/mnt/old"}},
      {"\"libraryfolders\" { \"0\" { \"label\" \"x\" } \"1\" { \"path\" \"\" } \"x\" { \"path\" "
       "\"/y\" } }",
       std::vector<std::string>{}},
      {"\"libraryfolders\" \"/x\"", std::nullopt},
      {"\"other\" { }", std::nullopt},
  };
  for (const Case &Each : Cases) {
    SCOPED_TRACE(Each.Text);
    std::optional<VdfNode> Top = ParseVdf(Each.Text);
    ASSERT_TRUE(Top);
    EXPECT_EQ(LibraryPaths(*Top), Each.Paths);
  }
}

TEST(AppOfManifest, TheAppIdAndAPlainFolderName) {
  struct Case {
    std::string_view Text;
    // The folder name later becomes part of a path, so "..", an empty name and anything with a
    // slash are refused along with a block in its place. The id must be digits throughout, hence
    // none for 12a.
    std::string Id, Dir; // empty Id: none
    // Flag 4 alone decides: 1030 is 1024 + 4 + 2 and counts as installed, 1026 is 1024 + 2 and
    // does not. A manifest without StateFlags counts as installed.
    bool Installed = true;
  } Cases[] = {
      {"\"AppState\" { \"appid\" \"1407200\" \"name\" \"World of Tanks\" \"installdir\" "
       "\"World of Tanks\" \"StateFlags\" \"4\" }",
       "1407200", "World of Tanks"},
      {"\"appstate\" { \"AppID\" \"7\" \"InstallDir\" \"x\" }", "7", "x"},
      // Steam's flags: 4 installed, 2 update required, 1024 update started,
      // 512 uninstalling.
      {"\"AppState\" { \"appid\" \"7\" \"installdir\" \"x\" \"StateFlags\" \"1030\" }", "7", "x"},
      {"\"AppState\" { \"appid\" \"7\" \"installdir\" \"x\" \"StateFlags\" \"1026\" }", "7", "x",
       false},
      {"\"AppState\" { \"appid\" \"7\" \"installdir\" \"x\" \"StateFlags\" \"512\" }", "7", "x",
       false},
      {"\"AppState\" { \"appid\" \"1407200\" }", "", ""},
      {"\"AppState\" { \"installdir\" \"x\" }", "", ""},
      {"\"AppState\" { \"appid\" \"12a\" \"installdir\" \"x\" }", "", ""},
      {"\"AppState\" { \"appid\" \"1\" \"installdir\" \"\" }", "", ""},
      {"\"AppState\" { \"appid\" \"1\" \"installdir\" \"..\" }", "", ""},
      {"\"AppState\" { \"appid\" \"1\" \"installdir\" \"../../etc\" }", "", ""},
      {"\"AppState\" { \"appid\" \"1\" \"installdir\" { } }", "", ""},
      {"\"Other\" { \"appid\" \"1\" \"installdir\" \"x\" }", "", ""},
  };
  for (const Case &Each : Cases) {
    SCOPED_TRACE(Each.Text);
    std::optional<VdfNode> Top = ParseVdf(Each.Text);
    // The refused cases must still be well-formed VDF, so that a refusal comes from AppOfManifest
    // and not from the parser.
    ASSERT_TRUE(Top);
    std::optional<SteamApp> App = AppOfManifest(*Top);
    ASSERT_EQ(App.has_value(), !Each.Id.empty());
    if (App) {
      EXPECT_EQ(App->AppId, Each.Id);
      EXPECT_EQ(App->InstallDir, Each.Dir);
      EXPECT_EQ(App->Installed, Each.Installed);
    }
  }
}

#ifndef _WIN32
void Write(const fs::path &Path, std::string_view Bytes) {
  fs::create_directories(Path.parent_path());
  test::WriteBytes(Path.string(), Bytes);
}

// A file over the reader's bound is damaged at any size, never missing.
TEST(ReadSteamFile, DamagedAtAnySizeOverTheBound) {
  test::ScopedTempDir Dir;
  for (std::size_t Size : {MaxVdfSize + 1, MaxVdfSize + 2, MaxVdfSize * 2}) {
    SCOPED_TRACE(Size);
    std::string Path = (Dir.Path() / "big.vdf").string();
    // The quotes, the key, the blank and the newline take 7 bytes, so the file is exactly Size
    // long. The text is otherwise valid, which leaves its length as the only reason to refuse it.
    test::WriteBytes(Path, "\"a\" \"" + std::string(Size - 7, 'x') + "\"\n");
    SteamFile File = ReadSteamFile(Path);
    EXPECT_FALSE(File.Top);
    EXPECT_TRUE(File.Damaged);
  }
  // Neither flag nor tree: callers tell a missing file from a damaged one by Damaged alone.
  SteamFile Missing = ReadSteamFile((Dir.Path() / "none.vdf").string());
  EXPECT_FALSE(Missing.Top);
  EXPECT_FALSE(Missing.Damaged);
}

// Roots met by several names are one; a damaged file is named and skipped,
// a missing one is not named.
TEST(SteamLibraries, RootsLibrariesAndAppsEachOnce) {
  test::ScopedTempDir Dir;
  fs::path Home = Dir.Path() / "home", Root = Home / ".local/share/Steam";
  fs::path Disk = Dir.Path() / "disk",
           Flatpak = Home / ".var/app/com.valvesoftware.Steam/.local/share/Steam";
  fs::create_directories(Home / ".steam");
  fs::create_directories(Flatpak);
  fs::create_directories(Disk / "steamapps");
  // Root does not exist yet, which a POSIX symlink allows. The Write below creates it, so both
  // links lead somewhere by the time SteamRoots runs.
  fs::create_directory_symlink(Root, Home / ".steam" / "steam");
  fs::create_directory_symlink(Root, Home / ".steam" / "root");
  // Entry 0 names the root through its link and must come back as the root itself, once. Entry 2
  // is a folder that was never made, like a disk that is not mounted, and must drop out of the
  // result.
  Write(Root / "steamapps" / "libraryfolders.vdf",
        "\"libraryfolders\" { \"0\" { \"path\" \"" + (Home / ".steam/steam").string() +
            "\" } \"1\" { \"path\" \"" + Disk.string() + "\" } \"2\" { \"path\" \"" +
            (Dir.Path() / "unplugged").string() + "\" } }");
  // Cut off in the middle of a block: the root still counts as a library of its own, and the file
  // goes into Damaged.
  Write(Flatpak / "steamapps" / "libraryfolders.vdf", "\"libraryfolders\" { \"0\" {");
  EXPECT_EQ(SteamRoots(Home.string(), std::nullopt),
            (std::vector<std::string>{Root.string(), Flatpak.string()}));
  // The second argument is a data folder with no Steam in it, which adds no root and removes none.
  EXPECT_EQ(SteamRoots(Home.string(), (Dir.Path() / "data").string()),
            (std::vector<std::string>{Root.string(), Flatpak.string()}));

  std::vector<std::string> Damaged;
  // One Damaged vector runs through the three calls, each adding to it. Disk has no
  // libraryfolders.vdf and so adds nothing, which leaves the Flatpak file as the sole entry.
  EXPECT_EQ(LibrariesOfRoot(Root.string(), Damaged),
            (std::vector<std::string>{Root.string(), Disk.string()}));
  EXPECT_EQ(LibrariesOfRoot(Flatpak.string(), Damaged), std::vector<std::string>{Flatpak.string()});
  EXPECT_EQ(LibrariesOfRoot(Disk.string(), Damaged), std::vector<std::string>{Disk.string()});
  EXPECT_EQ(Damaged, std::vector<std::string>{(Flatpak / "steamapps/libraryfolders.vdf").string()});

  Damaged.clear();
  // Written as 20 before 10 while the result is expected as 10, 20: a directory is listed in no
  // fixed order, so the apps have to be sorted.
  Write(Disk / "steamapps" / "appmanifest_20.acf",
        "\"AppState\" { \"appid\" \"20\" \"installdir\" \"B\" }");
  Write(Disk / "steamapps" / "appmanifest_10.acf",
        "\"AppState\" { \"appid\" \"10\" \"installdir\" \"A\" }");
  Write(Disk / "steamapps" / "appmanifest_30.acf", "\"AppState\" { \"appid\" \"30\" }");
  // The length is passed because a plain literal would end at its first NUL and leave the file
  // empty.
  Write(Disk / "steamapps" / "appmanifest_40.acf", std::string("\0\0\0", 3));
  // This file and the next hold valid app data under names that are not appmanifest_<number>.acf.
  // They must be neither read as apps nor reported as damaged.
  Write(Disk / "steamapps" / "appmanifest_x.acf",
        "\"AppState\" { \"appid\" \"9\" \"installdir\" \"C\" }");
  Write(Disk / "steamapps" / "libraryfolders.vdf",
        "\"AppState\" { \"appid\" \"9\" \"installdir\" \"C\" }");
  std::vector<SteamApp> Apps = AppsOfLibrary(Disk.string(), Damaged);
  ASSERT_EQ(Apps.size(), 2u);
  EXPECT_EQ(Apps[0].AppId + " " + Apps[0].InstallDir + ", " + Apps[1].AppId + " " +
                Apps[1].InstallDir,
            "10 A, 20 B");
  EXPECT_EQ(Damaged, (std::vector<std::string>{(Disk / "steamapps/appmanifest_30.acf").string(),
                                               (Disk / "steamapps/appmanifest_40.acf").string()}));
}
#endif

} // namespace
} // namespace zandrel
