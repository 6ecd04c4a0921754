/*
 * Feeds whole documents, passed as strings, to the three readers behind the search for installed
 * clients, so no installed game is needed. ClientFromVersionXml yields a version and region or
 * nothing, GameFoldersInPreferences a list of folders, PathFromLauncherRecord a single path.
 * Cyrillic input is built in its source encoding by Utf8ToCp1251 or Utf16, and the result is
 * expected in the form test::NarrowText gives, so differently encoded input must end as the same
 * path.
 */
#include "setup/client_folder.h"

#include "base/language.h"
#include "base/utf8.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

using namespace std::string_literals;

TEST(ClientFromVersionXml, ReadsVersionAndRegion) {
  struct Case {
    std::string Name, Document, Version, Region;
    // When false, the reader must return no client at all, and the Version and Region of the case
    // are not looked at.
    bool Found;
  };
  const Case Cases[] = {
      {"as the game writes it",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<version.xml>\r\n"
       "  <version> v.1.37.0.0 #4001 </version>\r\n"
       "  <meta>\r\n    <realm>EU</realm>\r\n    <localization>RU</localization>\r\n  </meta>\r\n"
       "</version.xml>\r\n",
       "1.37.0.0", "EU", true},
      {"a Common Test client without a declaration",
       "<version.xml><version>v.0.9.14 Common Test #84</version>"
       "<meta><realm> CT </realm></meta></version.xml>",
       "0.9.14 Common Test", "CT", true},
      {"a version split by a comment and a CDATA section",
       "<root><version>v.1.2<!-- x -->6.0.0<![CDATA[ #1]]></version></root>", "1.26.0.0", "", true},
      {"realm elsewhere is not the region",
       "<root><version>v.1.0.0 #1</version><realm>NA</realm></root>", "1.0.0", "", true},
      {"no version", "<root><meta><realm>EU</realm></meta></root>", "", "", false},
      // version.xml is anyone's text: a version that would spell more than
      // one row name is no version.
      {"a line break in the version",
       "<root><version>v.1.0&#13;&#10;0=c:\\x.exe #1</version></root>", "", "", false},
      {"a bare line feed in the version", "<root><version>v.1.0\n0=c:\\x.exe</version></root>", "",
       "", false},
      {"a version too long", "<root><version>v." + std::string(65, '1') + "</version></root>", "",
       "", false},
      {"not well-formed", "<root><version>v.1.0.0 #1</verzion></root>", "", "", false},
      {"not XML at all", "version=1.0.0", "", "", false},
      {"empty", "", "", "", false},
  };
#ifndef _WIN32
  // Windows' XmlLite rejects it too; Wine's closes the open elements.
  EXPECT_FALSE(ClientFromVersionXml("<root><version>v.1.0.0 #1</version>"));
#endif
  for (const Case &Each : Cases) {
    SCOPED_TRACE(Each.Name);
    std::optional<FoundClient> Client = ClientFromVersionXml(Each.Document);
    // A mismatch here ends the whole test, so the cases after it are not run.
    ASSERT_EQ(Client.has_value(), Each.Found);
    if (Client) {
      EXPECT_EQ(Client->Version, Each.Version);
      EXPECT_EQ(Client->Region, Each.Region);
    }
  }
}

TEST(GameFoldersInPreferences, ListsEveryGamesWorkingFolder) {
  std::string Document =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<protocol name=\"wgc_preferences\" version=\"2.0\">\n"
      "  <application>\n"
      "    <games_manager>\n"
      "      <games>\n"
      "        <game><working_dir>C:\\Games\\World_of_Tanks_EU</working_dir></game>\n"
      "        <game><working_dir> D:\\Games\\World_of_Tanks_CT </working_dir></game>\n"
      "        <game><working_dir></working_dir></game>\n"
      "      </games>\n"
      "      <working_dir>C:\\not a game</working_dir>\n"
      "    </games_manager>\n"
      "  </application>\n"
      "</protocol>\n";
  // The blanks around the second folder are cut, the empty entry is dropped, and the working_dir
  // outside a game element is passed over. Comparing vectors also fixes the order to that of the
  // document.
  std::vector<std::string> Expected = {"C:\\Games\\World_of_Tanks_EU",
                                       "D:\\Games\\World_of_Tanks_CT"};
  EXPECT_EQ(GameFoldersInPreferences(Document), Expected);
  // A document that is cut short gives an empty list, not an error the caller must handle.
  EXPECT_TRUE(GameFoldersInPreferences("<protocol>").empty());
}

// The launcher writes its preferences in the encoding it declares.
TEST(GameFoldersInPreferences, ReadsTheDeclaredEncoding) {
  const std::string Folder = "C:\\Игры\\World_of_Tanks";
  struct Case {
    std::string Encoding, Folder;
  };
  const Case Cases[] = {{"utf-8", Folder},
                        {"windows-1251", Utf8ToCp1251(Folder)},
                        {"WINDOWS-1251", Utf8ToCp1251(Folder)}};
  for (const Case &Each : Cases) {
    SCOPED_TRACE(Each.Encoding);
    // The folder goes in as raw bytes of the declared encoding. The Windows-1251 bytes of the
    // Cyrillic letters are not valid UTF-8, so a reader that ignored the declaration could not
    // pass these cases.
    std::string Document = "<?xml version=\"1.0\" encoding=\"" + Each.Encoding +
                           "\"?>\n<protocol><application><games_manager><games><game>"
                           "<working_dir>" +
                           Each.Folder +
                           "</working_dir></game></games></games_manager></application></protocol>";
    EXPECT_EQ(GameFoldersInPreferences(Document),
              std::vector<std::string>{test::NarrowText(Folder)});
  }
}

// UTF-16LE bytes of a UTF-8 text of the Basic Multilingual Plane.
std::string Utf16(std::string_view Utf8) {
  std::string Bytes;
  // The loop has no step of its own because NextUtf8Char moves Pos past the character it reads.
  for (std::size_t Pos = 0; Pos < Utf8.size();) {
    char32_t Char = NextUtf8Char(Utf8, Pos);
    // Low byte first: U+0418 becomes 18 04, and "D" becomes 44 00. A character above U+FFFF would
    // need a surrogate pair, which is not made here.
    Bytes += static_cast<char>(Char & 0xFF);
    Bytes += static_cast<char>(Char >> 8);
  }
  return Bytes;
}

TEST(PathFromLauncherRecord, ReadsEveryEncodingTheRecordsCome) {
  const std::string Cyrillic = "C:\\Игры\\World_of_Tanks";
  struct Case {
    std::string Name, Bytes, Path;
  };
  // A mark at the start settles the encoding, and without one both UTF-16 and Windows-1251 must
  // still be told apart. The mark, blanks and the final line end are not part of the path. Where a
  // mark is joined to Cyrillic with +, the split also matters to the compiler: a hex escape takes
  // in following hex digits, so the "C" of "C:" would become part of it.
  const Case Cases[] = {
      {"ANSI", "C:\\ProgramData\\Wargaming.net\\GameCenter\r\n",
       "C:\\ProgramData\\Wargaming.net\\GameCenter"},
      {"UTF-8 with its mark", "\xEF\xBB\xBF D:\\WGC", "D:\\WGC"},
      {"UTF-16 with its mark", "\xFF\xFE" + Utf16("D:\\WGC\r\n"), "D:\\WGC"},
      {"nothing", "", ""},
      {"Cyrillic in UTF-16 with its mark", "\xFF\xFE" + Utf16(Cyrillic) + Utf16("\r\n"),
       test::NarrowText(Cyrillic)},
      {"Cyrillic in UTF-16 without a mark", Utf16(Cyrillic), test::NarrowText(Cyrillic)},
      {"Cyrillic in UTF-8 with its mark", "\xEF\xBB\xBF" + Cyrillic + "\r\n",
       test::NarrowText(Cyrillic)},
      {"Cyrillic in Windows-1251", Utf8ToCp1251(Cyrillic) + "\r\n", test::NarrowText(Cyrillic)},
  };
  for (const Case &Each : Cases) {
    SCOPED_TRACE(Each.Name);
    EXPECT_EQ(PathFromLauncherRecord(Each.Bytes), Each.Path);
  }
}

} // namespace
} // namespace zandrel
