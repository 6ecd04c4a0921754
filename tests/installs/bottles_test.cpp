/*
 * Pins how a bottle's bottle.yml turns into a Wine start. ReadYamlValues parses the text,
 * ReadBottleSettings picks the settings out of it and BottleEnvironment makes the variables of the
 * start from them, while BottleWine goes from the same text to the runner's wine. The checks of
 * the environment and the bottles-cli command work on values alone; those that read YAML or build
 * a runner tree in a temporary folder are left out on Windows. Lists are compared whole, so the
 * order of variables, arguments and folders counts.
 */
#include "installs/bottles.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <map>

namespace zandrel {
namespace {

namespace fs = std::filesystem;

using Entries = std::vector<std::pair<std::string, std::string>>;

// The bottle's own variables open the result, and WINEDLLOVERRIDES and WINEARCH close it unless
// already placed or left out. A name the bottle sets keeps its early place even when more is
// appended to it, as WINEDLLOVERRIDES does in the fsync case.
TEST(BottleEnvironment, AsBottlesSetsItAtEachStart) {
  struct Case {
    const char *Name;
    BottleSettings Settings;
    std::vector<std::string> Libraries;
    bool Ntsync;
    std::map<std::string, std::string> Ours;
    std::vector<std::string> Expected;
  };
  // Name and runner are the same for each case, so a difference in the results cannot come from
  // them. The language sys adds no LC_ALL.
  auto Bottle = [](std::string Sync, std::string Arch = "win64", std::string Language = "sys",
                   Entries Env = {}, Entries Dlls = {}) {
    BottleSettings S;
    S.Name = "WoT";
    S.Runner = "soda-9.0-1";
    S.Sync = std::move(Sync);
    S.Arch = std::move(Arch);
    S.Language = std::move(Language);
    S.EnvironmentVariables = std::move(Env);
    S.DllOverrides = std::move(Dlls);
    return S;
  };
  // Overrides are joined as ours, DLL_Overrides, winemenubuilder: with esync, mshtml=d, then
  // d3dcompiler_47=n,b and xinput1_3=b, then winemenubuilder=''. A WINEDLLOVERRIDES variable of
  // the bottle takes the place of ours, so with fsync dinput8=n,b leads and mshtml=d is gone.
  // LD_LIBRARY_PATH follows the same rule: /opt/lib:/r/lib:/r/lib64 on top of ours, but /b:/r/lib
  // once the bottle sets /b.
  const Case Cases[] = {
      {"Bottles' defaults: no sync of its own, only the menu builder's override",
       Bottle("wine"),
       {},
       false,
       {},
       {"WINEDLLOVERRIDES=winemenubuilder=''", "WINEARCH=win64"}},
      {"esync, a bottle's overrides after ours, and its variables",
       Bottle("esync", "win32", "sys", {{"DXVK_ASYNC", "1"}, {"WINEDEBUG", "-all"}},
              {{"d3dcompiler_47", "n,b"}, {"xinput1_3", "b"}}),
       {},
       false,
       {{"WINEDLLOVERRIDES", "mshtml=d"}},
       {"DXVK_ASYNC=1", "WINEDEBUG=-all", "WINEESYNC=1",
        "WINEDLLOVERRIDES=mshtml=d;d3dcompiler_47=n,b;xinput1_3=b;winemenubuilder=''",
        "WINEARCH=win32"}},
      {"fsync, and the bottle's own WINEDLLOVERRIDES before its DLL_Overrides",
       Bottle("fsync", "win64", "sys", {{"WINEDLLOVERRIDES", "dinput8=n,b"}}, {{"d3d9", "n"}}),
       {},
       false,
       {{"WINEDLLOVERRIDES", "mshtml=d"}},
       {"WINEDLLOVERRIDES=dinput8=n,b;d3d9=n;winemenubuilder=''", "WINEFSYNC=1", "WINEARCH=win64"}},
      {"ntsync where the kernel and the runner have it",
       Bottle("ntsync"),
       {},
       true,
       {},
       {"WINENTSYNC=1", "WINEDLLOVERRIDES=winemenubuilder=''", "WINEARCH=win64"}},
      {"Wine's own sync, the default, is ntsync where the kernel and the runner have it",
       Bottle("wine"),
       {},
       true,
       {},
       {"WINENTSYNC=1", "WINEDLLOVERRIDES=winemenubuilder=''", "WINEARCH=win64"}},
      {"and none at all without it",
       Bottle("wine"),
       {},
       false,
       {},
       {"WINEDLLOVERRIDES=winemenubuilder=''", "WINEARCH=win64"}},
      {"ntsync without it falls back to fsync",
       Bottle("ntsync"),
       {},
       false,
       {},
       {"WINEFSYNC=1", "WINEDLLOVERRIDES=winemenubuilder=''", "WINEARCH=win64"}},
      {"what our environment already says stays: sync, LC_ALL, WINEARCH",
       Bottle("esync", "win64", "de_DE"),
       {},
       false,
       {{"WINEESYNC", "0"}, {"LC_ALL", "C"}, {"WINEARCH", "win32"}},
       {"WINEDLLOVERRIDES=winemenubuilder=''"}},
      {"a language without a charset gets UTF-8; one with it stays",
       Bottle("wine", "win64", "ru_RU"),
       {},
       false,
       {},
       {"LC_ALL=ru_RU.UTF-8", "WINEDLLOVERRIDES=winemenubuilder=''", "WINEARCH=win64"}},
      {"the runner's libraries after ours; the bottle's own WINEPREFIX yields to the bottle",
       Bottle("wine", "win64", "ja_JP.EUC-JP", {{"WINEPREFIX", "/elsewhere"}}),
       {"/r/lib", "/r/lib64"},
       false,
       {{"LD_LIBRARY_PATH", "/opt/lib"}},
       {"LC_ALL=ja_JP.EUC-JP", "LD_LIBRARY_PATH=/opt/lib:/r/lib:/r/lib64",
        "WINEDLLOVERRIDES=winemenubuilder=''", "WINEARCH=win64"}},
      {"a bottle's variable outweighs ours and is kept as the bottle gives it",
       Bottle("fsync", "win64", "sys", {{"WINEFSYNC", "0"}, {"LD_LIBRARY_PATH", "/b"}}),
       {"/r/lib"},
       false,
       {{"LD_LIBRARY_PATH", "/opt/lib"}},
       {"WINEFSYNC=0", "LD_LIBRARY_PATH=/b:/r/lib", "WINEDLLOVERRIDES=winemenubuilder=''",
        "WINEARCH=win64"}},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Name);
    // Answers from the case's map instead of the process environment, so the machine's own LC_ALL
    // or WINEESYNC cannot change a result. A missing name gives nullopt, which keeps "not set"
    // apart from "set to nothing".
    InheritedVariable Ours = [&](const std::string &Name) -> std::optional<std::string> {
      auto Found = C.Ours.find(Name);
      return Found == C.Ours.end() ? std::nullopt : std::optional(Found->second);
    };
    EXPECT_EQ(BottleEnvironment(C.Settings, C.Libraries, C.Ntsync, Ours), C.Expected);
  }
}

// The bottle's name is an argument of its own and stays bare despite its spaces; the replay is
// single-quoted. A quote inside it ends the quoted part, adds an escaped quote and opens a new
// part, so it's becomes it'\''s, while backslashes are literal between single quotes. -b takes the
// name, World of Tanks, not the folder World-of-Tanks.
TEST(BottlesCliCommand, RunsTheExeByNameWithTheReplayQuotedForItsShell) {
  EXPECT_EQ(BottlesCliCommand("/usr/bin/flatpak", "World of Tanks",
                              "/h/.var/app/com.usebottles.bottles/data/bottles/bottles/"
                              "World-of-Tanks/drive_c/WoT/WorldOfTanks.exe",
                              "Z:\\h\\my replays\\it's 1.wotreplay"),
            (std::vector<std::string>{
                "/usr/bin/flatpak", "run", "--command=bottles-cli", "com.usebottles.bottles", "run",
                "-b", "World of Tanks", "-e",
                "/h/.var/app/com.usebottles.bottles/data/bottles/bottles/World-of-Tanks/drive_c/"
                "WoT/WorldOfTanks.exe",
                "--", "'Z:\\h\\my replays\\it'\\''s 1.wotreplay'"}));
}

#ifndef _WIN32
// bottle.yml as Bottles writes it: PyYAML's dump of the whole config,
// keys sorted, mappings indented by four, empty ones as {}.
constexpr std::string_view DumpedBottle = R"(Arch: win64
CompatData: ''
Creation_Date: '2024-05-01 10:00:00.123456'
Custom_Path: false
DLL_Overrides:
    d3dcompiler_47: n,b
DXVK: dxvk-2.3
Environment: Gaming
Environment_Variables: {}
External_Programs: {}
Installed_Dependencies:
- vcredist2019
LatencyFleX: latencyflex-v0.1.1
Language: sys
NVAPI: dxvk-nvapi-v0.7.0
Name: World of Tanks
Parameters:
    dxvk: true
    dxvk_nvapi: false
    sync: fsync
    use_runtime: false
    vkd3d: true
Path: World-of-Tanks
Runner: soda-9.0-1
RunnerPath: ''
Sandbox:
    share_net: false
    share_sound: false
State: 0
Uninstallers: {}
Update_Date: '2024-05-02 11:00:00.654321'
VKD3D: vkd3d-proton-2.11
Versioning: false
Versioning_Exclusion_Patterns: []
Windows: win10
WorkingDir: ''
data: {}
run_in_terminal: false
session_arguments: ''
)";

// Sync comes from the nested Parameters mapping, the other settings from top-level keys. A mapping
// written as {} must give no entries.
TEST(ReadBottleSettings, TheKeysOfADumpedBottleAndBottlesDefaults) {
  BottleSettings S = ReadBottleSettings(*ReadYamlValues(DumpedBottle));
  EXPECT_EQ(S.Name, "World of Tanks");
  EXPECT_EQ(S.Runner, "soda-9.0-1");
  EXPECT_EQ(S.Arch, "win64");
  EXPECT_EQ(S.Sync, "fsync");
  EXPECT_EQ(S.Language, "sys");
  EXPECT_EQ(S.EnvironmentVariables, Entries());
  EXPECT_EQ(S.DllOverrides, (Entries{{"d3dcompiler_47", "n,b"}}));
  // A name and a runner are enough: the missing keys fall back to win64, wine and sys.
  BottleSettings Bare = ReadBottleSettings(*ReadYamlValues("Name: WoT\nRunner: caffe-7.20\n"));
  EXPECT_EQ(Bare.Arch, "win64");
  EXPECT_EQ(Bare.Sync, "wine");
  EXPECT_EQ(Bare.Language, "sys");
  // Values unlike the defaults show that they are read and not just filled in. -all is a plain
  // string, since a dash opens a YAML list item only when a space follows.
  BottleSettings Set = ReadBottleSettings(*ReadYamlValues(
      "Arch: win32\nEnvironment_Variables:\n    DXVK_HUD: fps\n    WINEDEBUG: -all\n"
      "Language: ru_RU\nParameters:\n    sync: esync\n"));
  EXPECT_EQ(Set.Arch, "win32");
  EXPECT_EQ(Set.Sync, "esync");
  EXPECT_EQ(Set.Language, "ru_RU");
  EXPECT_EQ(Set.EnvironmentVariables, (Entries{{"DXVK_HUD", "fps"}, {"WINEDEBUG", "-all"}}));
}

// A runner as Bottles unpacks it: a Wine build's bin/, or a Proton build's
// toolmanifest.vdf with its wine in dist/ or files/.
TEST(BottleWine, AProtonBuildsDistOrFilesAndWine64ForAWin64Bottle) {
  test::ScopedTempDir Dir;
  // BottleWine gets only the bottle's folder and must find the runners from it: both lie under the
  // outer bottles folder. The bottle's own folder is not created, as its yml is passed as text.
  fs::path Runners = Dir.Path() / "bottles" / "runners";
  const std::string Bottle = (Dir.Path() / "bottles" / "bottles" / "WoT").string();
  // Empty files will do, since the choice rests on which files exist and none is run. Make also
  // creates the runner's folder, so it comes before the manifest is written there.
  auto Make = [&](const std::string &Relative) {
    fs::create_directories((Runners / Relative).parent_path());
    test::WriteBytes((Runners / Relative).string(), "");
  };
  // Either a command line that starts with /proton or the layer name proton marks a Proton build.
  // The third manifest runs another script, so a toolmanifest.vdf alone is not enough.
  const char *Proton = "\"manifest\"\n{\n  \"version\" \"2\"\n  \"commandline\" "
                       "\"/proton %verb%\"\n}\n";
  const char *Layer = "\"manifest\"\n{\n  \"compatmanager_layer_name\" \"proton\"\n}\n";
  const char *NoProton = "\"manifest\"\n{\n  \"commandline\" \"/run.sh %verb%\"\n}\n";
  Make("soda/bin/wine");
  Make("soda/bin/wine64");
  Make("ge-proton/files/bin/wine");
  Make("ge-proton/files/bin/wine64");
  // dist gets wine but no wine64, while files has both. The expected dist/bin/wine for a win64
  // bottle thus shows that dist goes before files, and that plain wine serves where wine64 is
  // missing.
  Make("ge-proton/dist/bin/wine");
  test::WriteBytes((Runners / "ge-proton/toolmanifest.vdf").string(), Proton);
  Make("layered/files/bin/wine");
  test::WriteBytes((Runners / "layered/toolmanifest.vdf").string(), Layer);
  Make("tool/files/bin/wine");
  test::WriteBytes((Runners / "tool/toolmanifest.vdf").string(), NoProton);
  struct Case {
    std::string Yml;
    std::string Expected;
  };
  const std::string R = (Runners).string() + "/";
  // tool and gone-proton get bin/wine although no such file exists: the path is returned
  // unchecked, and a name with proton in it does not make a Proton build.
  const Case Cases[] = {
      {"Runner: soda\n", R + "soda/bin/wine64"},
      {"Runner: soda\nArch: win32\n", R + "soda/bin/wine"},
      {"Runner: ge-proton\nArch: win64\n", R + "ge-proton/dist/bin/wine"},
      {"Runner: layered\n", R + "layered/files/bin/wine"},
      {"Runner: tool\n", R + "tool/bin/wine"},
      {"Runner: gone-proton\n", R + "gone-proton/bin/wine"},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Yml);
    EXPECT_EQ(BottleWine(Bottle, C.Yml), C.Expected);
  }
  fs::remove_all(Runners / "ge-proton" / "dist");
  EXPECT_EQ(BottleWine(Bottle, "Runner: ge-proton\n"), R + "ge-proton/files/bin/wine64");
  // Only bin exists so far, and folders that do not exist are not listed.
  EXPECT_EQ(RunnerLibraries(R + "ge-proton/files", "win64"), std::vector<std::string>());
  fs::create_directories(Runners / "ge-proton/files/lib64/wine/x86_64-unix");
  fs::create_directories(Runners / "ge-proton/files/lib/wine/i386-unix");
  // The two calls above also created lib and lib64 as parents, so four folders are found. lib goes
  // before lib64, but the 64-bit wine folder before the 32-bit one.
  EXPECT_EQ(RunnerLibraries(R + "ge-proton/files", "win64"),
            (std::vector<std::string>{R + "ge-proton/files/lib", R + "ge-proton/files/lib64",
                                      R + "ge-proton/files/lib64/wine/x86_64-unix",
                                      R + "ge-proton/files/lib/wine/i386-unix"}));
  EXPECT_EQ(RunnerLibraries(R + "ge-proton/files", "win32"),
            (std::vector<std::string>{R + "ge-proton/files/lib",
                                      R + "ge-proton/files/lib/wine/i386-unix"}));
}
#endif

} // namespace
} // namespace zandrel
