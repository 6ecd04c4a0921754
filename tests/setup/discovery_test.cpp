/*
 * Checks FindClients, which searches folders and Wine prefixes for game clients, on trees built in
 * a temporary folder. MakeClient lays out a client, SearchSettings names the places to look, and
 * the Discovery that comes back lists the clients along with the folders looked at, the missing
 * ones and the unreadable clients. Versions flattens the clients to short texts in the order
 * found, so the expected lists check the order of the search too. A client in a tree but not in
 * the expected list marks a place the search must leave out.
 */
#include "setup/discovery.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

namespace fs = std::filesystem;

// The version reader strips the v., the #1 and the blanks, so the tests can compare with the bare
// Version.
std::string VersionXml(std::string_view Version, std::string_view Realm) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<version.xml>\n  <version> v." +
         std::string(Version) + " #1 </version>\n  <meta><realm>" + std::string(Realm) +
         "</realm></meta>\n</version.xml>\n";
}

// A client folder: version.xml and an empty executable.
void MakeClient(const fs::path &Folder, std::string_view Version, std::string_view Realm = "EU",
                std::string_view Exe = "WorldOfTanks.exe") {
  // Both files are needed, as a folder without the executable is no client. The executable can
  // stay empty because its presence is enough.
  fs::create_directories(Folder);
  test::WriteBytes((Folder / "version.xml").string(), VersionXml(Version, Realm));
  test::WriteBytes((Folder / Exe).string(), "");
}

std::vector<std::string> Versions(const Discovery &Found) {
  std::vector<std::string> Result;
  for (const FoundClient &Client : Found.Clients)
    Result.push_back(Client.Version + " " + Client.Region);
  return Result;
}

TEST(FindClients, SearchesANamedFolderAFewLevelsDeep) {
  test::ScopedTempDir Dir;
  fs::path Root = Dir.Path() / "root";
  // Four levels below Root is the last depth reached; the client one level deeper is not found.
  // The hidden folder and Replays are skipped.
  MakeClient(Root / "a" / "b" / "c" / "deep", "1.1.0.0");
  MakeClient(Root / "a" / "b" / "c" / "d" / "too deep", "1.2.0.0");
  MakeClient(Root / ".hidden" / "wot", "1.3.0.0");
  MakeClient(Root / "Replays" / "wot", "1.4.0.0");
  // A client ends the descent, so the one inside b lesta is not listed. c twin has the same
  // version and region and still counts as a client of its own.
  MakeClient(Root / "b lesta", "1.32.0.0", "RU", "Tanki.exe");
  MakeClient(Root / "b lesta" / "inside", "1.5.0.0");
  MakeClient(Root / "c twin", "1.32.0.0", "RU", "Tanki.exe");
  fs::create_directories(Root / "d no exe" / "wot");
  // A version.xml without an executable makes no client and does not end the descent: wot below it
  // is found.
  test::WriteBytes((Root / "d no exe" / "version.xml").string(), VersionXml("1.6.0.0", "EU"));
  MakeClient(Root / "d no exe" / "wot", "1.7.0.0", "NA");
  fs::create_directories(Root / "e broken");
  // This folder has an executable but a version.xml that cannot be parsed, so it goes to
  // Unreadable, under the executable's path, and not to Clients.
  test::WriteBytes((Root / "e broken" / "version.xml").string(), "<version.xml>");
  test::WriteBytes((Root / "e broken" / "WorldOfTanks.exe").string(), "");

  SearchSettings Settings;
  // c twin is reached twice, through Root and by its own name, and must be listed once.
  Settings.NamedFolders = {Root.string(), (Root / "c twin").string()};
  Discovery Found = FindClients(Settings);
  std::vector<std::string> Expected = {"1.1.0.0 EU", "1.32.0.0 RU", "1.32.0.0 RU", "1.7.0.0 NA"};
  EXPECT_EQ(Versions(Found), Expected);
  ASSERT_EQ(Found.Clients.size(), 4u);
  EXPECT_EQ(Found.Clients[1].Exe, (Root / "b lesta" / "Tanki.exe").string());
  EXPECT_EQ(Found.Looked.front(), Root.string());
  EXPECT_EQ(Found.Unreadable,
            std::vector<std::string>{(Root / "e broken" / "WorldOfTanks.exe").string()});
}

TEST(FindClients, FindsNothingInAnEmptyOrMissingFolder) {
  test::ScopedTempDir Dir;
  SearchSettings Settings;
  Settings.NamedFolders = {Dir.Path().string(), Dir.File("missing")};
  Discovery Found = FindClients(Settings);
  EXPECT_TRUE(Found.Clients.empty());
  // Both folders count as looked at, and the absent one is also reported missing.
  EXPECT_EQ(Found.Looked, Settings.NamedFolders);
  EXPECT_EQ(Found.Missing, std::vector<std::string>{Dir.File("missing")});
}

#ifndef _WIN32
// Wine prefixes in the places the usual tools make them, each looked into
// through its launcher records, its registry files and its Games folder.
TEST(FindClients, LooksIntoWinePrefixes) {
  test::ScopedTempDir Dir;
  fs::path Home = Dir.Path() / "home";
  fs::path Wine = Home / ".wine";
  fs::path Data = Wine / "drive_c" / "ProgramData" / "Wargaming.net" / "GameCenter";
  fs::create_directories(Data / "data");
  test::WriteBytes((Data / "data" / "wgc_path.dat").string(), "C:\\WGC\r\n");
  fs::create_directories(Wine / "drive_c" / "WGC");
  test::WriteBytes((Wine / "drive_c" / "WGC" / "preferences.xml").string(),
                   "<protocol><application><games_manager><games><game>"
                   "<working_dir>D:\\Tanks\\EU</working_dir></game></games></games_manager>"
                   "</application></protocol>");
  fs::create_directories(Wine / "dosdevices");
  fs::create_directories(Dir.Path() / "disk d");
  fs::create_directory_symlink(Dir.Path() / "disk d", Wine / "dosdevices" / "d:");
  MakeClient(Dir.Path() / "disk d" / "Tanks" / "EU", "1.26.0.0", "EU");
  MakeClient(Wine / "drive_c" / "Apps" / "CT", "1.27.0.0", "CT");
  // Wine's registry files double the backslashes, which the reader has to undo to get C:\Apps\CT.
  // That client lies outside Games, so this entry has to lead to it.
  test::WriteBytes((Wine / "user.reg").string(),
                   "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\WOT.CT] 1\n"
                   "\"InstallLocation\"=\"C:\\\\Apps\\\\CT\"\n\"Publisher\"=\"Wargaming.net\"\n");
  MakeClient(Wine / "drive_c" / "Games" / "World_of_Tanks_NA", "1.25.0.0", "NA");
  MakeClient(Wine / "drive_c" / "Games" / "Tanki", "1.32.0.0", "RU", "Tanki.exe");
  fs::path Steam = Home / ".local/share/Steam/steamapps/compatdata/1407200/pfx";
  MakeClient(Steam / "drive_c" / "Games" / "World_of_Tanks_ASIA", "1.24.0.0", "ASIA");
  fs::path Bottle = Home / ".var/app/com.usebottles.bottles/data/bottles/bottles/WoT";
  MakeClient(Bottle / "drive_c" / "Games" / "World_of_Tanks_RU", "1.21.0.0", "RU");
  fs::path Lutris = Home / "Games" / "world-of-tanks";
  MakeClient(Lutris / "drive_c" / "Games" / "World_of_Tanks_EU", "1.23.0.0", "EU");
  fs::path Own = Dir.Path() / "own prefix";
  MakeClient(Own / "drive_c" / "Games" / "WoT", "1.22.0.0", "EU");
  // The same prefix by a second name is looked into once.
  fs::create_directory_symlink(Wine, Home / "Games" / "same");

  SearchSettings Settings;
  Settings.Home = Home.string();
  Settings.WinePrefix = Own.string();
  Discovery Found = FindClients(Settings);
  // WinePrefix comes first, then .wine, and within it the launcher's folders, the registry and
  // Games in that order. Games goes by folder name, so Tanki precedes World_of_Tanks_NA. The
  // prefixes of the other tools follow.
  std::vector<std::string> Expected = {"1.22.0.0 EU", "1.26.0.0 EU",  "1.27.0.0 CT",
                                       "1.32.0.0 RU", "1.25.0.0 NA",  "1.23.0.0 EU",
                                       "1.21.0.0 RU", "1.24.0.0 ASIA"};
  EXPECT_EQ(Versions(Found), Expected);
  ASSERT_GE(Found.Clients.size(), 2u);
  // The path keeps the dosdevices link instead of being resolved to disk d.
  EXPECT_EQ(Found.Clients[1].Exe, (Wine / "dosdevices/d:/Tanks/EU/WorldOfTanks.exe").string());
}

// The folders Windows installs into, in each prefix, a level or two deep;
// and clients lying straight in ~/Games beside its prefixes.
TEST(FindClients, LooksIntoEveryDefaultFolder) {
  test::ScopedTempDir Dir;
  fs::path Home = Dir.Path() / "home";
  fs::path C = Home / ".wine" / "drive_c";
  MakeClient(C / "Program Files" / "World_of_Tanks", "1.10.0.0");
  MakeClient(C / "Program Files (x86)" / "Wargaming.net" / "World_of_Tanks_RU", "1.11.0.0", "RU");
  // Three levels below a default folder is one too many; the client before this one lies at the
  // second level and is found.
  MakeClient(C / "Program Files (x86)" / "a" / "b" / "too deep", "1.12.0.0");
  MakeClient(C / "Games" / "Wargaming.net" / "World_of_Tanks_NA", "1.13.0.0", "NA");
  MakeClient(Home / "Games" / "World_of_Tanks_EU", "1.14.0.0");
  MakeClient(Home / "Games" / "Tanks" / "World_of_Tanks_CT", "1.15.0.0", "CT");
  MakeClient(Home / "Games" / "a" / "b" / "too deep", "1.16.0.0");
  fs::path Lutris = Home / "Games" / "lutris";
  MakeClient(Lutris / "drive_c" / "Games" / "World_of_Tanks_ASIA", "1.17.0.0", "ASIA");

  SearchSettings Settings;
  Settings.Home = Home.string();
  Discovery Found = FindClients(Settings);
  std::vector<std::string> Expected = {"1.10.0.0 EU",   "1.11.0.0 RU", "1.13.0.0 NA",
                                       "1.17.0.0 ASIA", "1.15.0.0 CT", "1.14.0.0 EU"};
  EXPECT_EQ(Versions(Found), Expected);
  ASSERT_EQ(Found.Clients.size(), Expected.size());
  EXPECT_EQ(Found.Clients[1].Exe,
            (C / "Program Files (x86)/Wargaming.net/World_of_Tanks_RU/WorldOfTanks.exe").string());
  EXPECT_EQ(Found.Clients[5].Exe, (Home / "Games/World_of_Tanks_EU/WorldOfTanks.exe").string());
}
#endif

// Windows' own Program Files and a drive's Games, as deep as in a prefix.
TEST(FindClients, LooksIntoProgramFilesAndDriveGames) {
  test::ScopedTempDir Dir;
  fs::path Drive = Dir.Path() / "drive";
  MakeClient(Dir.Path() / "pf" / "Wargaming.net" / "World_of_Tanks", "1.18.0.0");
  MakeClient(Drive / "Games" / "Lesta" / "Tanki", "1.32.0.0", "RU", "Tanki.exe");

  SearchSettings Settings;
  // A ProgramFiles entry is searched itself, while for a drive the search adds Games. Both clients
  // lie two levels below the folder searched.
  Settings.ProgramFiles = {(Dir.Path() / "pf").string()};
  Settings.Drives = {Drive.string()};
  Discovery Found = FindClients(Settings);
  EXPECT_EQ(Versions(Found), (std::vector<std::string>{"1.18.0.0 EU", "1.32.0.0 RU"}));
}

} // namespace
} // namespace zandrel
