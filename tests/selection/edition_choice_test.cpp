/*
 * Checks how a client's edition is told from its files and how that edition picks among rows of
 * the same version. The first two tests build small XML texts and pass them with an executable
 * name; the name goes first, then the publisher, then the realm together with the version. The
 * last test replaces the look at files with a map from path to edition, so that only the choice of
 * the row is at stake.
 */
#include "selection/client_edition.h"
#include "selection/edition_choice.h"

#include <gtest/gtest.h>

#include <map>

namespace zandrel {
namespace {

// The version stands between " v." and " #1". An empty Realm still writes the element, just with
// nothing in it.
std::string VersionXml(std::string_view Version, std::string_view Realm) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<version.xml><version> v." +
         std::string(Version) + " #1</version><meta><realm>" + std::string(Realm) +
         "</realm></meta></version.xml>";
}

// The publisher is an attribute of the root element, and Publisher may be a list with commas.
std::string GameInfo(std::string_view Publisher) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<protocol name=\"game_info\" "
         "version=\"2.16\" wgc_publisher_id=\"" +
         std::string(Publisher) + "\">\n<game><id>WOT.RU.PRODUCTION</id></game></protocol>\n";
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
    // The empty second argument is the launcher's text, so here the realm has to tell.
    EXPECT_EQ(EditionOfClientFiles(C.Exe, "", C.Xml), C.Expected);
  }
}

TEST(EditionOfClientFiles, TheLaunchersPublisherBeforeTheRealm) {
  // The list is read past names that tell nothing, and spaces and case do not matter: "steam,
  // Lesta" gives Lesta. The last two rows hold the name where it does not count, in an attribute
  // of another element and in a root element that is never closed. The first of these then has no
  // realm to turn to and stays unknown, the second goes by its realm EU.
  struct Case {
    std::string_view Exe;
    std::string GameInfo;
    std::string Xml;
    Edition Expected;
  } Cases[] = {
      // An RU client of before 1.19 the launcher says is Lesta's, and one whose
      // version.xml names no realm.
      {"WorldOfTanks.exe", GameInfo("lesta"), VersionXml("1.18.1.0", "RU"), Edition::Lesta},
      {"WorldOfTanks.exe", GameInfo("lesta"), VersionXml("1.24.1.0", ""), Edition::Lesta},
      {"WorldOfTanks.exe", GameInfo("wargaming"), VersionXml("1.24.1.0", "RU"), Edition::Wargaming},
      {"WorldOfTanks.exe", GameInfo("wargaming,steam"), "", Edition::Wargaming},
      {"WorldOfTanks.exe", GameInfo("steam, Lesta"), "", Edition::Lesta},
      {"Tanki.exe", GameInfo("wargaming"), "", Edition::Lesta},
      // No publisher the launchers write: the realm tells.
      {"WorldOfTanks.exe", GameInfo("other"), VersionXml("1.24.1.0", "EU"), Edition::Wargaming},
      {"WorldOfTanks.exe", GameInfo(""), VersionXml("1.24.1.0", "RU"), Edition::Lesta},
      {"WorldOfTanks.exe", "<protocol><game publisher=\"lesta\"/></protocol>",
       VersionXml("1.24.1.0", ""), Edition::Unknown},
      {"WorldOfTanks.exe", "<protocol wgc_publisher_id=\"lesta\">", VersionXml("1.24.1.0", "EU"),
       Edition::Wargaming},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(std::string(C.Exe) + " " + C.GameInfo + " " + C.Xml);
    EXPECT_EQ(EditionOfClientFiles(C.Exe, C.GameInfo, C.Xml), C.Expected);
  }
}

bool Same(std::string_view A, std::string_view B) { return A == B; }

TEST(ChooseByEdition, TheFirstRowOfTheReplaysEditionElseTheFirst) {
  const std::map<std::string, Edition> Editions = {{"/wg.exe", Edition::Wargaming},
                                                   {"/lesta.exe", Edition::Lesta},
                                                   {"/who.exe", Edition::Unknown}};
  // A path missing from the map counts as unknown, as a client that tells nothing would. The
  // function holds Editions by reference, so the map has to outlive it.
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
    // The 1 is the line of the first row of that version, counted from 1; every text here begins
    // with it.
    EditionChoice Choice = ChooseByEdition(C.Text, 1, "1.24", C.Recorded, Same, Rules, EditionOf);
    EXPECT_EQ(Choice.Line, C.Line);
    EXPECT_EQ(Choice.Exe, C.Exe);
    EXPECT_EQ(Choice.FirstName, "1.24");
  }
}

} // namespace
} // namespace zandrel
