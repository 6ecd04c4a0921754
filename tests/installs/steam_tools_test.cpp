#include "installs/steam_tools.h"

#include "installs/steam_library.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

TEST(VersionInText, TheNumbersProtonComparesPrefixesBy) {
  struct Case {
    std::string_view Text;
    std::optional<ProtonVersion> Expected;
  } Cases[] = {
      {"9.0-203", ProtonVersion{9, 0}},
      {"10.0-100\n", ProtonVersion{10, 0}},
      {"1716480413 proton-9.0-2", ProtonVersion{9, 0}},
      {"1733175574 experimental-9.0-20241202", ProtonVersion{9, 0}},
      {"GE-Proton10-33", ProtonVersion{10, 0}},
      {"1712345678 GE-Proton9-7", ProtonVersion{9, 0}},
      {"Proton 5.13", ProtonVersion{5, 13}},
      {"7.0-6", ProtonVersion{7, 0}},
      {"3.7-8", ProtonVersion{3, 7}},
      {"11.", ProtonVersion{11, 0}},
      {"Proton - Experimental", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case &Each : Cases) {
    SCOPED_TRACE(std::string(Each.Text));
    EXPECT_EQ(VersionInText(Each.Text), Each.Expected);
  }
  EXPECT_LT(*VersionInText("9.0-203"), *VersionInText("10.0-100"));
  EXPECT_LT(*VersionInText("proton-8.0-5"), *VersionInText("8.3-1"));
  EXPECT_FALSE(*VersionInText("9.0-203") < *VersionInText("9.0-1"));
}

TEST(ToolCommand, TheFirstWordInTheToolsFolderAndTheVerb) {
  EXPECT_EQ(ToolCommand("/s/common/SteamLinuxRuntime_sniper", "/_v2-entry-point --verb=%verb% --",
                        "waitforexitandrun"),
            (std::vector<std::string>{"/s/common/SteamLinuxRuntime_sniper/_v2-entry-point",
                                      "--verb=waitforexitandrun", "--"}));
  EXPECT_EQ(ToolCommand("/s/common/Proton 9.0", "/proton  %verb%", "waitforexitandrun"),
            (std::vector<std::string>{"/s/common/Proton 9.0/proton", "waitforexitandrun"}));
  EXPECT_TRUE(ToolCommand("/x", "", "run").empty());
}

TEST(HostPathOfRoot, FlathubsSandboxPathsOnTheHost) {
  const std::string Flatpak = "/home/u/.var/app/com.valvesoftware.Steam/.local/share/Steam";
  EXPECT_TRUE(IsFlatpakRoot(Flatpak));
  EXPECT_FALSE(IsFlatpakRoot("/home/u/.local/share/Steam"));
  EXPECT_EQ(HostPathOfRoot(Flatpak, "/home/u/.local/share/Steam"), Flatpak);
  EXPECT_EQ(HostPathOfRoot(Flatpak, "/home/u/.local/share/Steam/steamapps/common/Proton 9.0"),
            Flatpak + "/steamapps/common/Proton 9.0");
  EXPECT_EQ(HostPathOfRoot(Flatpak, "/home/u/.local/share/SteamLibrary"),
            "/home/u/.local/share/SteamLibrary");
  EXPECT_EQ(HostPathOfRoot(Flatpak, "/mnt/games/SteamLibrary"), "/mnt/games/SteamLibrary");
  EXPECT_EQ(HostPathOfRoot("/home/u/.local/share/Steam", "/home/u/.local/share/Steam/x"),
            "/home/u/.local/share/Steam/x");
}

} // namespace
} // namespace zandrel
