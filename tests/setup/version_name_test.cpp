#include "setup/version_name.h"

#include "support/real_replays.h"

#include <gtest/gtest.h>

#include <fstream>

namespace zandrel {
namespace {

using namespace std::string_literals;

TEST(RowNameFromVersionText, TakesWhatFollowsVAndCutsAtTheBuildNumber) {
  struct Case {
    std::string_view Text, Name;
  };
  const Case Cases[] = {
      {" v.1.37.0.0 #4001 ", "1.37.0.0"},
      {"v.0.9.14 Common Test #84", "0.9.14 Common Test"},
      {"Supertest v.ST 0.9.15.1 #366", "ST 0.9.15.1"},
      {"\r\n\tv.1.12.0.0 #743\r\n", "1.12.0.0"},
      {"v.0.9.15.0.1", "0.9.15.0.1"},
      {"1.26.0.0 #1", "1.26.0.0"},
      {"v.1.2.0#1002", "1.2.0"},
      {"  ", ""},
      {"v. #12", ""},
  };
  for (const Case &Each : Cases) {
    SCOPED_TRACE(Each.Text);
    EXPECT_EQ(RowNameFromVersionText(Each.Text), Each.Name);
  }
}

TEST(IsRowName, AllowsOnlyWhatAVersionIsWrittenWith) {
  struct Case {
    std::string Name;
    bool Allowed;
  };
  const Case Cases[] = {
      {"1.37.0.0", true},
      {"0.9.14 Common Test", true},
      {"ST 0.9.15.1", true},
      {"1.26_sandbox-2", true},
      {std::string(MaxRowNameLength, '9'), true},
      {std::string(MaxRowNameLength + 1, '9'), false},
      {"", false},
      {"1.0\r\n1=c:\\evil.exe", false},
      {"1.0\n0=x", false},
      {"1.0\tx", false},
      {"1.0=x", false},
      {"1.0;x", false},
      {"[1.0]", false},
      {"1.0\0x"s, false},
      {"1.0 \xD0\xA2\xD0\xB5\xD1\x81\xD1\x82", false},
      {"1.0 \xD2\xE5\xF1\xF2", false},
  };
  for (const Case &Each : Cases) {
    SCOPED_TRACE(Each.Name);
    EXPECT_EQ(IsRowName(Each.Name), Each.Allowed);
  }
}

// The raw "clientVersionFromXml" text of a replay's header.
std::string RawVersionOfReplay(const std::string &Path) {
  std::ifstream File(Path, std::ios::binary);
  std::string Head((std::istreambuf_iterator<char>(File)), std::istreambuf_iterator<char>());
  std::size_t Key = Head.find("\"clientVersionFromXml\":");
  if (Key == std::string::npos)
    return {};
  std::size_t Open = Head.find('"', Key + 23);
  return Head.substr(Open + 1, Head.find('"', Open + 1) - Open - 1);
}

// The row name made from a client's version text is the version its
// replays carry, as the launcher reads them: checked on every real replay.
TEST(RowNameFromVersionText, GivesTheVersionsOfTheRealReplays) {
  ZANDREL_NEED_REAL_REPLAYS();
  int Checked = 0;
  for (const test::ExpectedReplay &Replay : test::ReadExpectedReplays()) {
    std::string Raw = RawVersionOfReplay(*test::RealReplaysDir() + "/" + Replay.File);
    if (Replay.Version.empty() || Raw.empty())
      continue;
    SCOPED_TRACE(Replay.File);
    EXPECT_EQ(RowNameFromVersionText(Raw), Replay.Version);
    // version.xml carries the same text after the game's name.
    std::size_t Mark = Raw.find("v.");
    std::string Xml = " ";
    Xml.append(Raw, Mark == std::string::npos ? 0 : Mark);
    Xml += ' ';
    EXPECT_EQ(RowNameFromVersionText(Xml), Replay.Version);
    ++Checked;
  }
  EXPECT_GE(Checked, 90);
}

// Every version the real replays carry is a row name, but for one: a test
// client whose replay spells the no-break spaces of its name as JSON
// escapes, which its version.xml, holding the spaces themselves, would not
// give anyway.
TEST(IsRowName, AllowsTheVersionsOfTheRealReplays) {
  ZANDREL_NEED_REAL_REPLAYS();
  std::vector<std::string> Refused;
  for (const test::ExpectedReplay &Replay : test::ReadExpectedReplays())
    if (!Replay.Version.empty() && !IsRowName(Replay.Version))
      Refused.push_back(Replay.Version);
  EXPECT_EQ(Refused,
            std::vector<std::string>{"World\\u00a0of\\u00a0Tanks Historical Battles Test"});
}

} // namespace
} // namespace zandrel
