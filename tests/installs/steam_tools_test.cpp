/*
 * Checks the helpers that prepare a Proton run. A version is taken from a text or from a build's
 * folder, a tool's command line is split into words with its verb filled in, and a path as seen
 * inside the Flatpak sandbox is turned into its place on the host. They do not depend on each
 * other here, except that the folder version falls back from one source of text to the next. Only
 * that test writes files.
 */
#include "installs/steam_tools.h"

#include "installs/steam_library.h"
#include "support/test_support.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace zandrel {
namespace {

// Just major and minor are kept, and the build number after the dash is not a minor:
// GE-Proton10-33 is {10, 0}. A leading timestamp is passed over, so "1716480413 proton-9.0-2"
// gives 9 and not the large number.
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
  // As text "9.0" would sort after "10.0"; the parts have to be compared as numbers.
  EXPECT_LT(*VersionInText("9.0-203"), *VersionInText("10.0-100"));
  EXPECT_LT(*VersionInText("proton-8.0-5"), *VersionInText("8.3-1"));
  EXPECT_FALSE(*VersionInText("9.0-203") < *VersionInText("9.0-1"));
}

#ifndef _WIN32
// Linux only: Steam's paths are joined with "/".
TEST(VersionOfProton, TheScriptsPrefixVersionThenTheVersionFileThenTheName) {
  namespace fs = std::filesystem;
  // Each source is tried only when the one before gives no version. The script's 10.1000 wins over
  // the file's 10.0; a commented-out constant does not count, so 11.0 yields to the file's 9.0; a
  // value broken across two lines does not count either, and with no version file the folder name
  // decides.
  struct Case {
    std::string_view Folder, Script, VersionFile;
    std::optional<ProtonVersion> Expected;
  } Cases[] = {
      {"Proton - Experimental", "CURRENT_PREFIX_VERSION=\"10.1000-200\"\n",
       "1763000000 experimental-10.0-20251110\n", ProtonVersion{10, 1000}},
      {"Proton - Experimental", "CURRENT_PREFIX_VERSION=\"9.0-203\"\n", "", ProtonVersion{9, 0}},
      {"GE-Proton10-4", "CURRENT_PREFIX_VERSION=\"GE-Proton10-4\"\n", "", ProtonVersion{10, 0}},
      {"Proton 9.0", "# CURRENT_PREFIX_VERSION=\"11.0-100\"\n", "1716480413 proton-9.0-2\n",
       ProtonVersion{9, 0}},
      {"Proton 9.0", "CURRENT_PREFIX_VERSION=\"11.0-100\n\"\n", "", ProtonVersion{9, 0}},
      {"Proton 8.0", "", "", ProtonVersion{8, 0}},
      {"Proton - Experimental", "", "", std::nullopt},
  };
  test::ScopedTempDir Dir;
  int N = 0;
  for (const Case &Each : Cases) {
    SCOPED_TRACE(std::string(Each.Folder) + " / " + std::string(Each.Script));
    // The folder names repeat between cases, so each case gets a numbered parent. Without it a
    // version file from an earlier case would still lie there and be read.
    fs::path Folder = Dir.Path() / std::to_string(++N) / Each.Folder;
    fs::create_directories(Folder);
    // The constant stands where Proton's script sets it, below its imports.
    test::WriteBytes((Folder / "proton").string(), "#!/usr/bin/env python3\n\nimport os\n\n" +
                                                       std::string(Each.Script) +
                                                       "\nPFX=\"Proton: \"\n");
    if (!Each.VersionFile.empty())
      test::WriteBytes((Folder / "version").string(), Each.VersionFile);
    EXPECT_EQ(VersionOfProton(Folder.string()), Each.Expected);
  }
}
#endif

TEST(ToolCommand, TheFirstWordInTheToolsFolderAndTheVerb) {
  // The first word begins with a slash and is joined to the folder as it is. The verb is replaced
  // inside a word, not just where it stands alone.
  EXPECT_EQ(ToolCommand("/s/common/SteamLinuxRuntime_sniper", "/_v2-entry-point --verb=%verb% --",
                        "waitforexitandrun"),
            (std::vector<std::string>{"/s/common/SteamLinuxRuntime_sniper/_v2-entry-point",
                                      "--verb=waitforexitandrun", "--"}));
  // The blank in the folder's name must not split the path, while the two blanks in the command
  // make no empty word.
  EXPECT_EQ(ToolCommand("/s/common/Proton 9.0", "/proton  %verb%", "waitforexitandrun"),
            (std::vector<std::string>{"/s/common/Proton 9.0/proton", "waitforexitandrun"}));
  // An empty command gives no words at all, rather than the folder itself as a program.
  EXPECT_TRUE(ToolCommand("/x", "", "run").empty());
}

TEST(HostPathOfRoot, FlathubsSandboxPathsOnTheHost) {
  const std::string Flatpak = "/home/u/.var/app/com.valvesoftware.Steam/.local/share/Steam";
  EXPECT_TRUE(IsFlatpakRoot(Flatpak));
  EXPECT_FALSE(IsFlatpakRoot("/home/u/.local/share/Steam"));
  EXPECT_EQ(HostPathOfRoot(Flatpak, "/home/u/.local/share/Steam"), Flatpak);
  EXPECT_EQ(HostPathOfRoot(Flatpak, "/home/u/.local/share/Steam/steamapps/common/Proton 9.0"),
            Flatpak + "/steamapps/common/Proton 9.0");
  // The prefix has to end at a path separator: SteamLibrary begins with the text of Steam but is
  // another folder, and stays as it is.
  EXPECT_EQ(HostPathOfRoot(Flatpak, "/home/u/.local/share/SteamLibrary"),
            "/home/u/.local/share/SteamLibrary");
  EXPECT_EQ(HostPathOfRoot(Flatpak, "/mnt/games/SteamLibrary"), "/mnt/games/SteamLibrary");
  // Outside Flatpak the paths are already the host's.
  EXPECT_EQ(HostPathOfRoot("/home/u/.local/share/Steam", "/home/u/.local/share/Steam/x"),
            "/home/u/.local/share/Steam/x");
}

} // namespace
} // namespace zandrel
