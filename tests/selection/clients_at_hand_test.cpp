#include "selection/clients_at_hand.h"

#include <gtest/gtest.h>

#include <set>

namespace zandrel {
namespace {

// The clients a test pretends are installed: every path beside the paths
// file that starts with "have", and the prefix's drive_c.
bool Installed(const std::string &Path) {
  return Path.rfind("/app/have", 0) == 0 || Path.rfind("/pfx/drive_c/", 0) == 0;
}

// The paths file lies in /app; the Wine prefix has drive_c and no link.
const RowFileRules Rules{false, "/app/", [](char Drive) {
                           return Drive == 'c' ? std::string("/pfx/drive_c")
                                               : std::string("/pfx/dosdevices/") + Drive + ':';
                         }};

const std::string File = "# clients\r\n"
                         "1111111111=have_old.exe\r\n"
                         "2012050312=have_072.exe\r\n"
                         "0.9.14=have_0914.exe\r\n"
                         "0.9.14 Common Test= have_0914ct.exe \r\n"
                         "0.9.15=have_0915.exe\r\n"
                         "0.9.15.1=have_09151.exe\r\n"
                         "1.14.0.0=have_1140.exe\r\n"
                         "1.14.0.5=have_1145.exe\r\n"
                         "1.14.0.1=gone_1141.exe\r\n"
                         "1.14.1.0=\r\n"
                         "1.15.0.0=have_1150.exe\r\n"
                         "1.15.0.2=have_1152.exe\r\n"
                         "1.15.0.4=have_1154.exe\r\n"
                         "1.15.0.4=have_1154_second.exe\r\n"
                         "1.16.0 =have_unreachable.exe\r\n"
                         "2.0.0.0=have_2000.exe\r\n";

std::string Name(const VersionRow *Row) { return Row ? std::string(Row->Name) : "(none)"; }

TEST(RowsWithClient, VersionRowsWhoseFileExists) {
  std::vector<std::string> Exes;
  for (const VersionRow &Row : RowsWithClient(File, Rules, Installed))
    Exes.push_back(Row.Exe);
  std::vector<std::string> Expected;
  for (const char *Exe :
       {"have_0914.exe", "have_0914ct.exe", "have_0915.exe", "have_09151.exe", "have_1140.exe",
        "have_1145.exe", "have_1150.exe", "have_1152.exe", "have_1154.exe", "have_1154_second.exe",
        "have_unreachable.exe", "have_2000.exe"})
    Expected.push_back(std::string("/app/") + Exe);
  EXPECT_EQ(Exes, Expected);
}

// Judged by the file the row names, as the launcher starts it: never one
// in the current folder.
TEST(RowsWithClient, RowsNameFilesAsTheLauncherStartsThem) {
  const std::string Rows = "1.0.0.0=have_1000.exe\n"
                           "1.1.0.0=C:\\Games\\WoT\\WorldOfTanks.exe\n"
                           "1.2.0.0=g:\\have_1200.exe\n"
                           "1.3.0.0=/app/have_1300.exe\n"
                           "1.4.0.0=/elsewhere/have_1400.exe\n";
  std::vector<std::string> Exes;
  for (const VersionRow &Row : RowsWithClient(Rows, Rules, Installed))
    Exes.push_back(Row.Exe);
  EXPECT_EQ(Exes, (std::vector<std::string>{"/app/have_1000.exe",
                                            "/pfx/drive_c/Games/WoT/WorldOfTanks.exe",
                                            "/app/have_1300.exe"}));
}

TEST(NearestOfRelease, TheClosestRowOfTheSameRelease) {
  struct Case {
    std::string XmlVer, Row;
  };
  const Case Cases[] = {
      // A hotfix without a row of its own: the nearest hotfix at hand.
      {"1.14.0.3", "1.14.0.5"},
      {"1.14.0.2", "1.14.0.0"},
      {"1.14.0", "1.14.0.0"},
      {"1.14.0.99", "1.14.0.5"},
      // Equally near: the higher; the same version twice: the first.
      {"1.15.0.1", "1.15.0.2"},
      {"1.15.0.3", "1.15.0.4"},
      {"1.15.0.4.1", "1.15.0.4"},
      // A row whose client is missing or empty is no choice.
      {"1.14.1.3", "(none)"},
      // Before 1.0 the fourth part makes the release.
      {"0.9.15.0.1", "0.9.15"},
      {"0.9.15.1.1", "0.9.15.1"},
      {"0.9.14.0.2", "0.9.14"},
      {"0.9.13", "(none)"},
      // Common Test clients serve Common Test replays only.
      {"0.9.14.0.1 Common Test", "0.9.14 Common Test"},
      {"0.9.14.0.1 COMMON TEST", "0.9.14 Common Test"},
      {"0.9.14.0.1", "0.9.14"},
      {"0.9.14.1 Common Test", "(none)"},
      // A space before '=' keeps a row out here too.
      {"1.16.0.1", "(none)"},
      {"2.0.0.1", "2.0.0.0"},
      {"2.1.0.0", "(none)"},
      {"", "(none)"},
      {"Common Test", "(none)"},
  };
  std::vector<VersionRow> Rows = RowsWithClient(File, Rules, Installed);
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.XmlVer);
    const VersionRow *Row = NearestOfRelease(Rows, C.XmlVer);
    EXPECT_EQ(Name(Row), C.Row);
    if (Row && C.XmlVer == "1.15.0.4.1") {
      EXPECT_EQ(Row->Exe, "/app/have_1154.exe");
    }
  }
}

TEST(NeighboursOf, NearestLowerAndHigherWithAClient) {
  struct Case {
    std::string XmlVer, Lower, Higher;
  };
  const Case Cases[] = {
      {"1.14.0.3", "1.14.0.0", "1.14.0.5"},
      {"1.14.1.0", "1.14.0.5", "1.15.0.0"},
      {"1.12.0.0", "0.9.15.1", "1.14.0.0"},
      {"0.9.14", "(none)", "0.9.15"},
      {"0.9.1", "(none)", "0.9.14"},
      {"2.0.0.0", "1.15.0.4", "(none)"},
      {"3.0", "2.0.0.0", "(none)"},
      {"1.15.0.4", "1.15.0.2", "2.0.0.0"},
      {"0.9.15 Common Test", "0.9.14 Common Test", "(none)"},
      {"0.9.10 common test", "(none)", "0.9.14 Common Test"},
      {"Мир танков", "(none)", "(none)"},
      {"", "(none)", "(none)"},
  };
  std::vector<VersionRow> Rows = RowsWithClient(File, Rules, Installed);
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.XmlVer);
    VersionNeighbours Near = NeighboursOf(Rows, C.XmlVer);
    EXPECT_EQ(Name(Near.Lower), C.Lower);
    EXPECT_EQ(Name(Near.Higher), C.Higher);
  }
}

} // namespace
} // namespace zandrel
