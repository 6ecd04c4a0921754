/*
 * Pins how the settings of Lutris and Bottles lead to a wine and a prefix for a game client. The
 * first tests cover the steps one by one: a Lutris version, a game's arguments, a bottle's runner.
 * LutrisGames then reads a whole tree of yml files, and at the end StartOfClient has to find from
 * a client's path which prefix and wine it belongs to. That last step depends on HOME, the XDG
 * variables and PATH, so they are set before each call. None of these tests is built for Windows.
 */
#include "installs/bottles.h"
#include "installs/lutris.h"
#include "installs/lutris_wine.h"
#include "installs/wine_start.h"

#include "base/error.h"
#include "base/texts.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

namespace fs = std::filesystem;

#ifndef _WIN32
// Lutris, Bottles and their files are Linux's.
TEST(LutrisRunnerOf, TheVersionsLutrisKnows) {
  // One build lies under runners/wine and one under runners/proton, so both places have to be
  // searched; GE-Proton7-1 is in neither and resolves to runners/wine. A name that merely contains
  // GE-Proton, as lutris-GE-Proton8-26-x86_64 does, stays a Wine build. "System " is cut off only
  // before a wine name: "System lutris-7.2" is taken whole as a folder.
  test::ScopedTempDir Dir;
  std::string Data = Dir.Path().string();
  fs::create_directories(Dir.Path() / "runners" / "wine" / "GE-Proton9-7");
  test::WriteBytes((Dir.Path() / "runners" / "wine" / "GE-Proton9-7" / "proton").string(), "");
  fs::create_directories(Dir.Path() / "runners" / "proton" / "GE-Proton10-1");
  test::WriteBytes((Dir.Path() / "runners" / "proton" / "GE-Proton10-1" / "proton").string(), "");
  // Expected holds kind and path in one string: wine: with a binary, umu: with a PROTONPATH, or
  // path for the kind that names neither. The version custom without a Custom path comes down to
  // path.
  struct Case {
    std::string Version;
    std::optional<std::string> Custom;
    std::string Expected;
  } Cases[] = {
      {"system", std::nullopt, "path"},
      {"", std::nullopt, "path"},
      {"lutris-7.2-2-x86_64", std::nullopt,
       "wine:" + Data + "/runners/wine/lutris-7.2-2-x86_64/bin/wine"},
      {"lutris-GE-Proton8-26-x86_64", std::nullopt,
       "wine:" + Data + "/runners/wine/lutris-GE-Proton8-26-x86_64/bin/wine"},
      {"winehq-staging", std::nullopt, "wine:/opt/wine-staging/bin/wine"},
      {"winehq-devel", std::nullopt, "wine:/opt/wine-devel/bin/wine"},
      {"wine-development", std::nullopt, "wine:/usr/lib/wine-development/wine"},
      {"System wine-9.0", std::nullopt, "wine:/usr/lib/wine-9.0/bin/wine"},
      {"System wine-staging", std::nullopt, "wine:/usr/lib/wine-staging/bin/wine"},
      {"System lutris-7.2", std::nullopt,
       "wine:" + Data + "/runners/wine/System lutris-7.2/bin/wine"},
      {"custom", "/opt/my wine/bin/wine", "wine:/opt/my wine/bin/wine"},
      {"custom", std::nullopt, "path"},
      {"ge-proton", std::nullopt, "umu:GE-Proton"},
      {"GE-Proton (Latest)", std::nullopt, "umu:GE-Proton"},
      {"GE-Proton9-7", std::nullopt, "umu:" + Data + "/runners/wine/GE-Proton9-7"},
      {"GE-Proton10-1", std::nullopt, "umu:" + Data + "/runners/proton/GE-Proton10-1"},
      {"GE-Proton7-1", std::nullopt, "umu:" + Data + "/runners/wine/GE-Proton7-1"},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Version);
    LutrisRunner Runner = LutrisRunnerOf(Data, C.Version, C.Custom);
    EXPECT_EQ(Runner.Type == LutrisRunner::Kind::Wine  ? "wine:" + Runner.Wine
              : Runner.Type == LutrisRunner::Kind::Umu ? "umu:" + Runner.ProtonPath
                                                       : "path",
              C.Expected);
  }
}

TEST(ShellWords, AsLutrisSplitsAGamesArgs) {
  struct Case {
    std::string_view Text;
    std::vector<std::string> Words;
  } Cases[] = {
      {"", {}},
      {"  -safe  ", {"-safe"}},
      {"-a 'two words' \"x \\\" y\" c\\ d", {"-a", "two words", "x \" y", "c d"}},
      {"''", {""}},
      {"a'b'\"c\"", {"abc"}},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(std::string(C.Text));
    EXPECT_EQ(ShellWords(C.Text), C.Words);
  }
}

// Only a top-level Runner counts, without its YAML quotes and comment. The runners folder is found
// two levels up from the bottle: /d/bottles/bottles/WoT leads to /d/bottles/runners. An empty
// value or sys-wine-9.0 gives nullopt.
TEST(BottleWine, TheRunnerBesideTheBottlesFolderOrThePaths) {
  struct Case {
    const char *Yml;
    std::optional<std::string> Expected;
  };
  const std::string Runner = "/d/bottles/runners/caffe-7.20/bin/wine";
  const Case Cases[] = {
      {"Name: WoT\nRunner: caffe-7.20\nArch: win64\n", Runner},
      {"Runner: 'caffe-7.20' # chosen\n", Runner},
      {"Runner: sys-wine-9.0\n", std::nullopt},
      {"Runner: ''\n", std::nullopt},
      {"Name: WoT\n", std::nullopt},
      {"Parameters:\n  Runner: caffe-7.20\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Yml);
    EXPECT_EQ(BottleWine("/d/bottles/bottles/WoT", C.Yml), C.Expected);
    // The closing slash must not count as a level, or the runners would be sought in
    // /d/bottles/bottles.
    EXPECT_EQ(BottleWine("/d/bottles/bottles/WoT/", C.Yml), C.Expected);
  }
}

TEST(LutrisGames, EachGamesPrefixExeAndWine) {
  test::ScopedTempDir Dir;
  fs::path Config = Dir.Path() / "config" / "lutris";
  fs::path Data = Dir.Path() / "data" / "lutris";
  fs::create_directories(Config / "games");
  fs::create_directories(Config / "runners");
  fs::create_directories(Data / "games");
  // A folder with a yml name must be passed over, neither listed as a game nor reported as
  // damaged.
  fs::create_directories(Config / "games" / "folder.yml");
  // The player's default version. It reaches b-2, which names none, but not f-6, which lies in the
  // other settings folder and gets GE-Proton.
  test::WriteBytes((Config / "runners" / "wine.yml").string(), "wine:\n  version: default-1\n");
  auto Game = [](const fs::path &Folder, const char *Name, std::string_view Text) {
    test::WriteBytes((Folder / "games" / Name).string(), Text);
  };
  // Written before a-1 but expected after it: games come in the order of their file names. The
  // relative exe is joined to the prefix, whose closing slash is dropped.
  Game(Config, "b-2.yml", "game:\n  prefix: /p/b/\n  exe: drive_c/WoT/WorldOfTanks.exe\n");
  Game(Config, "a-1.yml",
       "game:\n  prefix: /p/a\n  exe: /mnt/games/WoT/WorldOfTanks.exe\nwine:\n  version: ge-8\n");
  // An exe without a prefix makes no game in the result; e-5.txt is passed over for its ending.
  Game(Config, "c-3.yml", "game:\n  exe: /no/prefix.exe\n");
  Game(Config, "d-4.yml", "game:\n  prefix: ~/Games/d\nwine:\n  version: system\n");
  Game(Config, "e-5.txt", "game:\n  prefix: /p/e\n");
  Game(Data, "f-6.yml", "game:\n  prefix: /p/f\n");
  Game(Data, "g-7.yml", "game:\n  prefix: /p/g\nwine:\n  version: ''\n");

  LutrisFolders Folders = LutrisFolders::Of("/home/u", (Dir.Path() / "config").string(),
                                            (Dir.Path() / "data").string());
  EXPECT_EQ(Folders.Settings, (std::vector<std::string>{Config.string(), Data.string()}));
  std::vector<std::string> Damaged;
  std::vector<LutrisGame> Games = LutrisGames(Folders, Damaged);
  EXPECT_TRUE(Damaged.empty());
  // Runners lie in the data folder, even for a game whose yml is in the config folder.
  std::string Wines = Data.string() + "/runners/wine/";
  struct Expected {
    std::string Prefix;
    std::optional<std::string> Exe;
    std::string Runner; // "wine:<wine>", "path" or "umu:<PROTONPATH>"
  };
  // Lutris' own default, without a version anywhere, is GE-Proton.
  const Expected Want[] = {
      {"/p/a", "/mnt/games/WoT/WorldOfTanks.exe", "wine:" + Wines + "ge-8/bin/wine"},
      {"/p/b", "/p/b/drive_c/WoT/WorldOfTanks.exe", "wine:" + Wines + "default-1/bin/wine"},
      {"/home/u/Games/d", std::nullopt, "path"},
      {"/p/f", std::nullopt, "umu:GE-Proton"},
      {"/p/g", std::nullopt, "umu:GE-Proton"},
  };
  // Stops on a wrong count, as a longer Games would read past the end of Want below.
  ASSERT_EQ(Games.size(), std::size(Want));
  for (std::size_t I = 0; I < Games.size(); ++I) {
    SCOPED_TRACE(Want[I].Prefix);
    EXPECT_EQ(Games[I].Prefix, Want[I].Prefix);
    EXPECT_EQ(Games[I].Exe, Want[I].Exe);
    const LutrisRunner &Runner = Games[I].Runner;
    EXPECT_EQ(Runner.Type == LutrisRunner::Kind::Wine  ? "wine:" + Runner.Wine
              : Runner.Type == LutrisRunner::Kind::Umu ? "umu:" + Runner.ProtonPath
                                                       : "path",
              Want[I].Runner);
  }

  LutrisFolders Defaults = LutrisFolders::Of("/home/u", std::nullopt, std::nullopt);
  EXPECT_EQ(Defaults.Settings,
            (std::vector<std::string>{"/home/u/.config/lutris", "/home/u/.local/share/lutris"}));
  EXPECT_EQ(Defaults.Data, "/home/u/.local/share/lutris");
}

// The Linux home of a player with a bottle, a Lutris game in a prefix and
// one whose client is outside it, and a prefix of no tool's.
class RunnerOfClientTest : public testing::Test {
protected:
  // With the XDG variables unset, the tools' folders are found under this HOME, so the files
  // written here are read and not the player's own. No runner's wine is created; a test that needs
  // one has to do it.
  void SetUp() override {
    Env.Set("HOME", Home.string());
    Env.Unset("XDG_CONFIG_HOME");
    Env.Unset("XDG_DATA_HOME");
    fs::create_directories(Bottle / "drive_c");
    test::WriteBytes((Bottle / "bottle.yml").string(), "Name: WoT\nRunner: caffe-7.20\n");
    fs::path Games = Home / ".config/lutris/games";
    fs::create_directories(Games);
    test::WriteBytes((Games / "wot-1.yml").string(),
                     "game:\n  exe: drive_c/WoT/WorldOfTanks.exe\n  prefix: " + Lutris.string() +
                         "\nwine:\n  version: lutris-7.2\n");
    // The client lies outside the prefix, so its path says nothing of Hidden and only this entry
    // leads there.
    test::WriteBytes((Games / "lesta-2.yml").string(),
                     "game:\n  exe: " + Outside.string() +
                         "/Tanki.exe\n  prefix: " + Hidden.string() + "/\n");
  }

  // Members are initialised in the order declared: the paths below are built from Dir, and
  // LutrisWine from Home, so Dir has to stay above them.
  test::ScopedTempDir Dir;
  test::ScopedEnvironment Env;
  fs::path Home = Dir.Path() / "home";
  fs::path Bottle = Home / ".local/share/bottles/bottles/WoT";
  fs::path Lutris = Dir.Path() / "lutris prefix";
  fs::path Hidden = Dir.Path() / "hidden prefix";
  fs::path Outside = Dir.Path() / "disk" / "Tanki";
  std::string LutrisWine = (Home / ".local/share/lutris/runners/wine/lutris-7.2/bin/wine").string();
};

// Each client a Windows program, as a client is.
TEST_F(RunnerOfClientTest, TheToolsWineAndPrefix) {
  struct Case {
    std::string Exe;
    std::optional<std::string> Prefix, Wine;
  };
  // No tool knows this client, but it lies under a drive_c, and the folder above that is its
  // prefix. The last case has no drive_c and so no prefix.
  std::string Plain = (Dir.Path() / "plain" / "drive_c" / "WoT" / "WorldOfTanks.exe").string();
  const Case Cases[] = {
      {(Bottle / "drive_c/Games/WoT/WorldOfTanks.exe").string(), Bottle.string(),
       (Home / ".local/share/bottles/runners/caffe-7.20/bin/wine").string()},
      {(Lutris / "drive_c/Games/WoT/WorldOfTanks.exe").string(), Lutris.string(), LutrisWine},
      // A game without a version, and no default of the player's: Lutris'
      // own, GE-Proton through umu.
      {(Outside / "Tanki.exe").string(), Hidden.string(), "umu-run"},
      {Plain, (Dir.Path() / "plain").string(), std::nullopt},
      {(Dir.Path() / "disk" / "WorldOfTanks.exe").string(), std::nullopt, std::nullopt},
  };
  // The folder does not exist, so a wine or umu-run of the machine's own cannot be found and the
  // bare names are expected.
  Env.Set("PATH", (Dir.Path() / "nowhere").string());
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Exe);
    fs::create_directories(fs::path(C.Exe).parent_path());
    test::WriteBytes(C.Exe, "MZ");
    ClientStart Start = StartOfClient(C.Exe, C.Exe);
    EXPECT_TRUE(Start.UnderWine);
    EXPECT_EQ(Start.Prefix, C.Prefix);
    // The runners of the first two cases are not on disk, yet their paths still head the command.
    EXPECT_EQ(Start.Command.Arguments.front(), C.Wine.value_or("wine"));
  }
}

// The order of the steps counts: the first start needs LutrisWine to be missing, the second needs
// it in place. The wine on PATH is there during both, so a fallback to it would show.
TEST_F(RunnerOfClientTest, TheRunnersWineOrNoneAndThePathsOnlyWhenItNamesNone) {
  fs::path Bin = Dir.Path() / "bin";
  fs::create_directories(Bin);
  test::WriteBytes((Bin / "wine").string(), "#!/bin/sh\n");
  fs::permissions(Bin / "wine", fs::perms::owner_all);
  Env.Set("PATH", Bin.string());
  std::string Client = (Lutris / "drive_c/Games/WoT/WorldOfTanks.exe").string();
  fs::create_directories(fs::path(Client).parent_path());
  test::WriteBytes(Client, "MZ");
  // Copied out of the temporary start, so that it can be read afterwards; the ASSERT guards the
  // dereference.
  std::optional<Error> Fault = StartOfClient(Client, Client).Fault;
  ASSERT_TRUE(Fault) << "a missing runner fell back to another wine";
  EXPECT_EQ(std::string(Fault->what()), Str(texts::RunnerWineNotFound) + "\r\n" + LutrisWine);
  fs::create_directories(fs::path(LutrisWine).parent_path());
  test::WriteBytes(LutrisWine, "#!/bin/sh\n");
  ClientStart Start = StartOfClient(Client, Client);
  EXPECT_FALSE(Start.Fault);
  EXPECT_EQ(Start.Command.Arguments.front(), LutrisWine);
  // With no wine named, PATH decides and the full path comes back. std::get throws if the variant
  // holds the other type, which fails the test.
  EXPECT_EQ(std::get<std::string>(WineProgram({std::nullopt, std::nullopt, {}, {}})),
            (Bin / "wine").string());
  Env.Set("PATH", (Dir.Path() / "nowhere").string());
  EXPECT_EQ(std::string(std::get<Error>(WineProgram({std::nullopt, std::nullopt, {}, {}})).what()),
            Str(texts::WineNotFound));
}
#endif

} // namespace
} // namespace zandrel
