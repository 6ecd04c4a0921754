/*
 * Checks how PortProton's shell settings turn into a Wine build and a launch. The settings are
 * handed over as strings, so nothing here touches the disk. ShellValue reads a single variable out
 * of one text; PortProtonSettings layers two such texts, and the build folder, the environment and
 * the start words are then derived from that pair. The age check stands apart and compares a build
 * with a prefix by the numbers in their names.
 */
#include "installs/portproton_settings.h"
#include "text/version_text.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

// The last assignment decides even when its value can't be known without a shell: ONE followed by
// $(cat f) gives none, not ONE, because a shell would no longer hold ONE at that point. An empty
// quoted value is still a value and differs from none.
TEST(ShellValue, TheLastSimpleAssignmentAsTheShellReadsIt) {
  struct Case {
    std::string_view Text;
    std::optional<std::string> Expected;
  } Cases[] = {
      {"export PW_WINE_USE=\"PROTON_LG_9-5-1\"\n", "PROTON_LG_9-5-1"},
      {"PW_WINE_USE=WINE_LG_10-0", "WINE_LG_10-0"},
      {"  export\tPW_WINE_USE='PROTON GE'  # chosen\n", "PROTON GE"},
      {"export PW_WINE_USE=PROTON_LG # the default\n", "PROTON_LG"},
      {"export PW_WINE_USE=\"a\\\"b\\\\c\"\n", "a\"b\\c"},
      {"export PW_WINE_USE=\"\"\n", ""},
      {"#!/usr/bin/env bash\n#export PW_WINE_USE=\"OLD\"\n", std::nullopt},
      {"export PW_WINE_USE=\"ONE\"\nexport PW_WINE_USE=\"TWO\"\n", "TWO"},
      {"export PW_WINE_USE=\"ONE\"\r\nexport PW_WINE_USE=\"TWO\"\r\n", "TWO"},
      {"export PW_WINE_USE_OTHER=\"X\"\nexport XPW_WINE_USE=\"Y\"\n", std::nullopt},
      {"export PW_WINE_USE=\"${PW_PROTON_LG_VER}\"\n", std::nullopt},
      {"export PW_WINE_USE=\"ONE\"\nexport PW_WINE_USE=$(cat f)\n", std::nullopt},
      {"export PW_WINE_USE=\"unclosed\n", std::nullopt},
      {"exportPW_WINE_USE=\"X\"\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case &Each : Cases) {
    SCOPED_TRACE(std::string(Each.Text));
    EXPECT_EQ(ShellValue(Each.Text, "PW_WINE_USE"), Each.Expected);
  }
}

TEST(PortProtonSettings, ThePpdbOverVar) {
  PortProtonSettings Settings{"export PW_PREFIX_NAME=\"LGC\"\n",
                              "export PW_PREFIX_NAME=\"DEFAULT\"\nexport PW_VULKAN_USE=\"2\"\n"};
  EXPECT_EQ(Settings.Get("PW_PREFIX_NAME"), "LGC");
  EXPECT_EQ(Settings.Get("PW_VULKAN_USE"), "2");
  EXPECT_EQ(Settings.Get("PW_NONE"), std::nullopt);
  // A value merged at construction would still read LGC here; the lookup has to fall through to
  // Var once Ppdb is gone.
  Settings.Ppdb.reset();
  EXPECT_EQ(Settings.Get("PW_PREFIX_NAME"), "DEFAULT");
}

TEST(BuildFolderName, TheAliasesOfVarAndTheBuildsOwnNames) {
  // Only Var is given, so the aliases can get their versions from nowhere else. PROTON_LG becomes
  // PROTON_LG_9-5-1 through PW_PROTON_LG_VER, while a name that already carries its version, such
  // as PROTON_LG_8-16, passes unchanged.
  const PortProtonSettings Settings{
      std::nullopt,
      "export PW_PROTON_LG_VER=\"PROTON_LG_9-5-1\"\nexport PW_WINE_LG_VER=\"WINE_LG_9-9\"\n"};
  struct Case {
    std::string_view WineUse, Folder, Fallback;
  } Cases[] = {
      {"PROTON_LG", "PROTON_LG_9-5-1", "PROTON_LG"},
      {"WINE_LG", "WINE_LG_9-9", "WINE_LG"},
      {"WINE_9-9_LG", "WINE_LG_9-9", "WINE_LG"},
      {"PROTON_LG_8-16", "PROTON_LG_8-16", "PROTON_LG"},
      {"GE-PROTON9-20", "GE-PROTON9-20", "WINE_LG"},
      {"USE_SYSTEM_WINE", "USE_SYSTEM_WINE", "WINE_LG"},
  };
  for (const Case &Each : Cases) {
    SCOPED_TRACE(std::string(Each.WineUse));
    EXPECT_EQ(BuildFolderName(Each.WineUse, Settings), Each.Folder);
    EXPECT_EQ(FallbackWineUse(Each.WineUse), Each.Fallback);
  }
  // With no settings the alias has nothing to resolve to and comes back as it went in.
  EXPECT_EQ(BuildFolderName("PROTON_LG", PortProtonSettings{}), "PROTON_LG");
}

TEST(BuildIsOlder, EveryNumberOfTheNamesInTurn) {
  EXPECT_EQ(NumbersInName("PROTON_LG_9-5-1"), (std::vector<unsigned long>{9, 5, 1}));
  EXPECT_EQ(NumbersInName("GE-PROTON10-33"), (std::vector<unsigned long>{10, 33}));
  EXPECT_EQ(NumbersInName("USE_SYSTEM_WINE"), std::vector<unsigned long>{});
  struct Case {
    // Numbers are compared in turn as numbers: {9, 7} is older than {9, 20}, though as text "9-7"
    // sorts after "9-20". A shorter list that matches so far is older, as {9, 5} against {9, 5,
    // 1}. Names without numbers make nothing older, which a bare list comparison would get wrong
    // for USE_SYSTEM_WINE, as {} sorts before {10, 0, 2}.
    std::string_view Build, Prefix;
    bool Older;
  } Cases[] = {
      {"PROTON_LG_9-5-1", "PROTON_LG_10-0-2\n", true},
      {"PROTON_LG_9-5", "PROTON_LG_9-5-1", true},
      {"WINE_LG_9-9", "PROTON_LG_9-5-1", false},
      {"PROTON_LG_10-0-2", "PROTON_LG_9-5-1", false},
      {"PROTON_LG_9-5-1", "PROTON_LG_9-5-1", false},
      {"GE-PROTON9-20", "GE-PROTON9-7", false},
      {"GE-PROTON9-7", "GE-PROTON9-20", true},
      {"USE_SYSTEM_WINE", "PROTON_LG_10-0-2", false},
      {"PROTON_LG_9-5-1", "", false},
      {"PROTON_LG_9-5-1", "  PROTON_LG_10-0  \nPROTON_LG_1-0\n", true},
  };
  for (const Case &Each : Cases) {
    SCOPED_TRACE(std::string(Each.Build) + " / " + std::string(Each.Prefix));
    EXPECT_EQ(BuildIsOlder(Each.Build, Each.Prefix), Each.Older);
  }
}

TEST(PortProtonEnvironment, TheVariablesStartPortwineSets) {
  const std::string Var = "export PW_NO_ESYNC=\"1\"\nexport PW_FORCE_LARGE_ADDRESS_AWARE=\"1\"\n"
                          "export PW_VULKAN_USE=\"2\"\n"
                          "export PW_MUST_WINEDLLOVERRIDES=\"steam_api=n;winemenubuilder.exe=\"\n";
  // PW_MUST_WINEDLLOVERRIDES takes the place of the built-in list that the next check shows. The
  // vectors are compared whole, so the order of the variables counts too.
  EXPECT_EQ(PortProtonEnvironment({std::nullopt, Var}),
            (std::vector<std::string>{
                "WINEDLLOVERRIDES=d3d8,d3d11,d3d10core,d3d9,dxgi,d3d12,d3d12core,libvkd3d-1,"
                "libvkd3d-shader-1=n,b;steam_api=n;winemenubuilder.exe=",
                "WINEESYNC=0", "WINEFSYNC=1", "WINEFSYNC_FUTEX2=1", "WINE_LARGE_ADDRESS_AWARE=1",
                "WINEDEBUG=-all"}));
  // The same variables with the switches turned: PW_VULKAN_USE 0 leaves just the two libvkd3d
  // names and adds the gl renderer, PW_NO_FSYNC clears both fsync variables, and the user's own
  // WINEDLLOVERRIDES is appended after the built-in list.
  EXPECT_EQ(PortProtonEnvironment({"export PW_VULKAN_USE=\"0\"\nexport PW_NO_FSYNC=\"1\"\n"
                                   "export PW_NO_ESYNC=\"0\"\n"
                                   "export WINEDLLOVERRIDES=\"d3dx9_36=n,b\"\n",
                                   ""}),
            (std::vector<std::string>{
                "WINEDLLOVERRIDES=libvkd3d-1,libvkd3d-shader-1=n,b;steam_api,steam_api64,"
                "steamclient,steamclient64=n;dotnetfx35.exe,dotnetfx35setup.exe=b;"
                "winemenubuilder.exe=;d3dx9_36=n,b",
                "WINE_D3D_CONFIG=renderer=gl", "WINEESYNC=1", "WINEFSYNC=0", "WINEFSYNC_FUTEX2=0",
                "WINE_LARGE_ADDRESS_AWARE=0", "WINEDEBUG=-all"}));
}

TEST(StartWords, WineWinStartSplitAtBlanks) {
  EXPECT_EQ(StartWords({}), (std::vector<std::string>{"start", "/wait", "/high", "/unix"}));
  // A set value replaces the default words instead of adding to them, and two blanks in a row make
  // no empty word.
  EXPECT_EQ(StartWords({"export WINE_WIN_START=\"start  /unix\"\n", ""}),
            (std::vector<std::string>{"start", "/unix"}));
}

} // namespace
} // namespace zandrel
