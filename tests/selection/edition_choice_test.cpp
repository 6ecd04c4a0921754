#include "selection/client_edition.h"
#include "selection/edition_choice.h"

#include <gtest/gtest.h>

#include <map>

namespace zandrel {
namespace {

std::string VersionXml(std::string_view Version, std::string_view Realm) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<version.xml><version> v." +
         std::string(Version) + " #1</version><meta><realm>" + std::string(Realm) +
         "</realm></meta></version.xml>";
}

TEST(EditionOfClientFiles, TheExecutableElseTheRealmForItsYears) {
  struct Case {
    std::string_view Exe;
    std::string Xml;
    Edition Expected;
  } Cases[] = {
      {"Tanki.exe", "", Edition::Lesta},
      {"TANKI.EXE", VersionXml("1.32.0.0", "EU"), Edition::Lesta},
      {"WorldOfTanks.exe", VersionXml("1.24.1.0", "EU"), Edition::Wargaming},
      {"WorldOfTanks.exe", VersionXml("1.24.1.0", "na"), Edition::Wargaming},
      {"WorldOfTanks.exe", VersionXml("0.9.14", "ASIA"), Edition::Wargaming},
      {"WorldOfTanks.exe", VersionXml("1.24.1.0", "CT"), Edition::Wargaming},
      {"WorldOfTanks.exe", VersionXml("1.24.1.0", "RU"), Edition::Lesta},
      {"WorldOfTanks.exe", VersionXml("1.19.0.0", "RPT"), Edition::Lesta},
      // RU was Wargaming's realm until the split.
      {"WorldOfTanks.exe", VersionXml("1.18.1.0", "RU"), Edition::Wargaming},
      {"WorldOfTanks.exe", VersionXml("0.9.14 Common Test", "RU"), Edition::Wargaming},
      {"WorldOfTanks.exe", VersionXml("1.24.1.0", "XX"), Edition::Unknown},
      {"WorldOfTanks.exe", VersionXml("1.24.1.0", ""), Edition::Unknown},
      {"WorldOfTanks.exe", "not xml", Edition::Unknown},
      {"WorldOfTanks.exe", "", Edition::Unknown},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(std::string(C.Exe) + " " + C.Xml);
    EXPECT_EQ(EditionOfClientFiles(C.Exe, C.Xml), C.Expected);
  }
}

bool Same(std::string_view A, std::string_view B) { return A == B; }

TEST(ChooseByEdition, TheFirstRowOfTheReplaysEditionElseTheFirst) {
  const std::map<std::string, Edition> Editions = {{"/wg.exe", Edition::Wargaming},
                                                   {"/lesta.exe", Edition::Lesta},
                                                   {"/who.exe", Edition::Unknown}};
  EditionFunction EditionOf = [&](const std::string &Exe) {
    auto Found = Editions.find(Exe);
    return Found == Editions.end() ? Edition::Unknown : Found->second;
  };
  RowFileRules Rules;
  Rules.PathsFolder = "/";
  struct Case {
    std::string_view Text;
    Edition Recorded;
    std::size_t Line;
    std::string_view Exe;
  } Cases[] = {
      {"1.24=/wg.exe\r\n1.24=/lesta.exe\r\n", Edition::Lesta, 2, "/lesta.exe"},
      {"1.24=/wg.exe\r\n1.24=/lesta.exe\r\n", Edition::Wargaming, 1, "/wg.exe"},
      {"1.24=/wg.exe\r\n1.24=/lesta.exe\r\n", Edition::Unknown, 1, "/wg.exe"},
      {"1.24=/who.exe\r\n1.25=/lesta.exe\r\n1.24= /lesta.exe\r\n", Edition::Lesta, 3, "/lesta.exe"},
      {"1.24=/wg.exe\r\n1.24=/who.exe\r\n", Edition::Lesta, 1, "/wg.exe"},
      {"1.24=/lesta.exe\r\n", Edition::Wargaming, 1, "/lesta.exe"},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(std::string(C.Text));
    EditionChoice Choice = ChooseByEdition(C.Text, 1, "1.24", C.Recorded, Same, Rules, EditionOf);
    EXPECT_EQ(Choice.Line, C.Line);
    EXPECT_EQ(Choice.Exe, C.Exe);
    EXPECT_EQ(Choice.FirstName, "1.24");
  }
}

} // namespace
} // namespace zandrel
