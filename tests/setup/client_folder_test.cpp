#include "setup/client_folder.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

using namespace std::string_literals;

TEST(ClientFromVersionXml, ReadsVersionAndRegion) {
  struct Case {
    std::string Name, Document, Version, Region;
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
  std::vector<std::string> Expected = {"C:\\Games\\World_of_Tanks_EU",
                                       "D:\\Games\\World_of_Tanks_CT"};
  EXPECT_EQ(GameFoldersInPreferences(Document), Expected);
  EXPECT_TRUE(GameFoldersInPreferences("<protocol>").empty());
}

TEST(PathFromLauncherRecord, ReadsEveryEncodingTheRecordsCome) {
  struct Case {
    std::string Bytes, Path;
  };
  const Case Cases[] = {
      {"C:\\ProgramData\\Wargaming.net\\GameCenter\r\n",
       "C:\\ProgramData\\Wargaming.net\\GameCenter"},
      {"\xEF\xBB\xBF"
       "D:\\WGC",
       "D:\\WGC"},
      {"\xFF\xFE"
       "D\0:\0\\\0W\0G\0C\0\r\0\n\0"s,
       "D:\\WGC"},
      {"", ""},
  };
  for (const Case &Each : Cases) {
    SCOPED_TRACE(Each.Path);
    EXPECT_EQ(PathFromLauncherRecord(Each.Bytes), Each.Path);
  }
}

} // namespace
} // namespace zandrel
