#include "setup/version_name.h"

#include "support/real_replays.h"

#include <gtest/gtest.h>

#include <fstream>

namespace zandrel {
namespace {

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

} // namespace
} // namespace zandrel
