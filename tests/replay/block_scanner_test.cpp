/*
 * Checks two scanners that take a block of replay text piece by piece against searches that get
 * the whole block at once. BlockScanner answers with a client version and a stamp, BattleScanner
 * with a value for each battle key. The blocks are hand-written near misses, seeded random
 * mixtures, prepared replay shapes and real replays. Two helpers cut them, feed the pieces in
 * order and compare the answers only after the last one, so a difference shows state lost at a cut
 * or a rule the two sides read differently.
 */
#include "replay/block_scanner.h"

#include "support/real_replays.h"
#include "support/replay_fixtures.h"
#include "support/test_support.h"
#include "support/whole_block.h"

#include <gtest/gtest.h>

#include <random>

namespace zandrel {
namespace {

using namespace std::string_literals;
using test::ScopedTempDir;

// Feeds the block in pieces of the given sizes, cycling.
void ExpectSameAnswers(std::string_view Block, const std::vector<std::size_t> &Pieces) {
  BlockScanner Scanner;
  std::size_t At = 0;
  // The sizes repeat and the last piece is cut to what is left: {2, 3} over 7 bytes feeds 2, 3, 2.
  // The list may not be empty, since its size is a divisor. An empty block is never fed, so an
  // untouched scanner must answer rightly too.
  for (std::size_t I = 0; At < Block.size(); ++I) {
    std::size_t Size = std::min(Pieces[I % Pieces.size()], Block.size() - At);
    Scanner.Feed(Block.substr(At, Size));
    At += Size;
  }
  // A failed ASSERT leaves only this helper: a wrong version skips the stamp check, but the
  // caller's loop goes on to its next block.
  ASSERT_EQ(Scanner.ClientVersion(), test::ExtractClientVersion(Block)) << Block;
  ASSERT_EQ(Scanner.Stamp(), test::WholeBlockStamp(Block)) << Block;
}

TEST(BlockScanner, AnswersAsTheWholeBlockDoes) {
  // Several blocks set two keys or stamps so close that one quote could both end the first and
  // begin the second. No answers are listed; the whole-block search settles them. The s suffix
  // keeps the final NUL byte in the string.
  const std::string Blocks[] = {
      R"({"clientVersionFromXml": "World\u00a0of\u00a0Tanks v.0.9.10 #77", "dateTime": "24.09.2015 16:10:01"})",
      R"({"clientVersionFromXml":"World\u00a0of\u00a0Tanks v.1.12.0.0 #743"})",
      R"({"clientVersionFromXml": "\u041c\u0438\u0440 \u0442\u0430\u043d\u043a\u043e\u0432 v.1.30.0.0 #1234"})",
      R"({"clientVersionFromXml": "\u5766\u514b\u4e16\u754c v.0.9.10 #77"})",
      "{\"clientVersionFromXml\":\r\n\t \"0.9.14 Common Test\"}",
      R"("clientVersionFromXml": "")",
      R"("clientVersionFromXml": "unterminated)",
      R"("clientVersionFromXml": 1, "clientVersionFromXml": "2.0")",
      R"("clientVersionFromXml""clientVersionFromXml": "3.0")",
      R"(""clientVersionFromXml": "4.0")",
      R"("clientVersionFromXml"clientVersionFromXml": "5.0")",
      R"("clientVersionFromXml"":"clientVersionFromXml": "6.0")",
      R"("05.07.2012 22:53" "06.07.2012 23:00:01")",
      R"(""05.07.2012 22:53:52")",
      "\"05.07.2012 \t\r\n\f 22:53:52\"",
      "\"05.07.2012\v22:53:52\"",
      R"("05.07.2012 22:53:5"06.07.2012 23:00:01")",
      R"("05.07.2012 22:53:52"07.07.2012 23:00:01")",
      "\"05.07.2012 22:53:52\"\0"s,
      "",
  };
  // One-byte pieces split every key, escape and run of blanks; 1000 exceeds the length of each
  // block listed, so that size feeds it in one go.
  for (const std::string &Block : Blocks)
    for (const std::vector<std::size_t> &Pieces :
         std::vector<std::vector<std::size_t>>{{1}, {2, 3}, {7}, {1000}})
      ExpectSameAnswers(Block, Pieces);
}

// A version value of MaxVersionLength bytes is one; a byte more makes it
// none, whether it ends or not, and the first key decides as always.
TEST(BlockScanner, AValueLongerThanAnyVersionIsNone) {
  std::string Longest(MaxVersionLength, '7');
  // In the last case the text after # has just the allowed length, but the prefix counts towards
  // the quoted value as well, so there is no version.
  struct Case {
    std::string Block, Version;
  } Cases[] = {
      {"\"clientVersionFromXml\": \"" + Longest + "\"", Longest},
      {"\"clientVersionFromXml\": \"" + Longest + "7\"", ""},
      {"\"clientVersionFromXml\": \"" + Longest + "7\", \"clientVersionFromXml\": \"1.0\"", ""},
      {"\"clientVersionFromXml\": \"" + std::string(1 << 20, 'h'), ""},
      {"\"clientVersionFromXml\": \"  World\\u00a0of\\u00a0Tanks v.1.0 #" + Longest + "\"", ""},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Block.substr(0, 60));
    // Holds the reference search itself to a written answer; otherwise both sides could share a
    // mistake and still agree.
    EXPECT_EQ(test::ExtractClientVersion(C.Block), C.Version);
    // The unterminated block has 25 + 1048576 bytes, so even the largest size takes two feeds, the
    // second of 25 bytes.
    for (const std::vector<std::size_t> &Pieces :
         std::vector<std::vector<std::size_t>>{{1}, {100}, {MaxVersionLength}, {1 << 20}})
      ExpectSameAnswers(C.Block, Pieces);
  }
}

TEST(BlockScanner, AgreesOnGeneratedBlocks) {
  // Keys come with and without their colon, and quotes and blanks stand alone, so chance builds
  // both whole entries and near misses, such as a key with a blank before its colon.
  static const std::string_view Pieces[] = {"\"clientVersionFromXml\":",
                                            "\"clientVersionFromXml\"",
                                            " ",
                                            "\r\n",
                                            "\"",
                                            "\"0.9.1",
                                            "World\\u00a0of\\u00a0Tanks v.",
                                            " v.",
                                            "\\u041c\\u0438\\u0440 v.",
                                            "#",
                                            "\"05.07.2012",
                                            " 22:53:52\"",
                                            "05",
                                            ":",
                                            ".",
                                            "x",
                                            "\t",
                                            "\f",
                                            "1"};
  // A fixed seed gives the same blocks on every run, so a failure can be repeated.
  std::mt19937 Random(77);
  for (int I = 0; I < 20000; ++I) {
    std::string Block;
    for (int N = static_cast<int>(Random() % 10); N > 0; --N)
      Block += Pieces[Random() % std::size(Pieces)];
    // Braces evaluate from left to right, which keeps the order of the random draws, and so the
    // later blocks, the same everywhere.
    ExpectSameAnswers(Block, {1 + Random() % 5, 1 + Random() % 40});
  }
}

// {Piece} is a list of one size, not a list of Piece elements. The quoted version key has 22
// bytes, so pieces of 1 or 13 can never hold it whole.
void ExpectSameAnswersInEveryPieceSize(const std::string &Block) {
  for (std::size_t Piece : {1u, 13u, 4096u, 65536u})
    ExpectSameAnswers(Block, {Piece});
}

TEST(BlockScanner, EveryReplayShapeInEveryPieceSize) {
  ScopedTempDir Dir;
  for (const test::ReplayShape &Shape : test::ReplayShapes()) {
    SCOPED_TRACE(Shape.FileName);
    test::WriteBytes(Dir.File("r.wotreplay"), Shape.Bytes);
    ExpectSameAnswersInEveryPieceSize(test::WholeBlock(Dir.File("r.wotreplay")));
  }
}

TEST(BlockScanner, RealReplaysInEveryPieceSize) {
  ZANDREL_NEED_REAL_REPLAYS();
  std::vector<test::ExpectedReplay> Rows = test::ReadExpectedReplays();
  ASSERT_FALSE(Rows.empty());
  // The minimum matters: resizing a shorter list to 20 would append blank rows with no file to
  // read.
  Rows.resize(std::min<std::size_t>(Rows.size(), 20));
  for (const test::ExpectedReplay &Row : Rows) {
    SCOPED_TRACE(Row.File);
    ExpectSameAnswersInEveryPieceSize(test::WholeBlock(*test::RealReplaysDir() + "/" + Row.File));
  }
}

// Feeds the block to a BattleScanner in pieces of the given sizes, cycling,
// and holds every key's value to the plain search's.
void ExpectSameBattle(std::string_view Block, const std::vector<std::size_t> &Pieces) {
  BattleScanner Scanner;
  std::size_t At = 0;
  for (std::size_t I = 0; At < Block.size(); ++I) {
    std::size_t Size = std::min(Pieces[I % Pieces.size()], Block.size() - At);
    Scanner.Feed(Block.substr(At, Size));
    At += Size;
  }
  // K is both the enum value and the index into BattleKeyNames, so the two must keep the same
  // order, counted from 0.
  for (std::size_t K = 0; K < BattleKeyCount; ++K)
    ASSERT_EQ(Scanner.Value(static_cast<BattleKey>(K)),
              test::WholeBlockValue(Block, BattleKeyNames[K]))
        << BattleKeyNames[K] << " in " << Block.substr(0, 200);
}

TEST(BattleScanner, AnswersAsTheWholeBlockDoes) {
  const std::string Long(MaxBattleValueLength, 'w');
  // In one block "mapName" is both the value of playerName and a key followed by its own colon.
  // Others repeat a key after a null, empty or overlong value, to test which entry decides.
  const std::string Blocks[] = {
      R"({"playerName": "tanker", "playerVehicle": "ussr-IS-3", "mapName": "36_fishing_bay"})",
      R"({"mapDisplayName":"Рыб","dateTime":"28.12.2012 23:39:45"})",
      "{\"playerName\":\r\n\t \"a\"}",
      R"("playerName": null, "playerName": "second")",
      R"("playerName""playerName": "after a quote")",
      R"("playerName"playerName": "inside")",
      R"("playerName": "mapName": "x")",
      R"("mapName": "", "mapName": "later")",
      R"("dateTime": "unterminated)",
      R"("dateTime" : "a space before the colon")",
      R"("playerVehicle": "a"b")",
      R"("playerName":)",
      R"("playerName": )",
      "\"mapName\": \"" + Long + "\"",
      "\"mapName\": \"" + Long + "w\", \"mapName\": \"short\"",
      "\"mapName\": \"" + std::string(1 << 16, 'h'),
      "\"playerName\": \"x\"\0"s,
      "",
  };
  for (const std::string &Block : Blocks)
    for (const std::vector<std::size_t> &Pieces :
         std::vector<std::vector<std::size_t>>{{1}, {2, 3}, {7}, {1 << 20}})
      ExpectSameBattle(Block, Pieces);
}

TEST(BattleScanner, AgreesOnGeneratedBlocks) {
  static const std::string_view Pieces[] = {"\"playerName\":",
                                            "\"playerName\"",
                                            "\"mapName\":",
                                            "\"mapDisplayName\":",
                                            "\"dateTime\":",
                                            "\"playerVehicle\"",
                                            ":",
                                            " ",
                                            "\r\n",
                                            "\"",
                                            "\"x",
                                            "\\u0041",
                                            "\\",
                                            "mapName",
                                            "x",
                                            "\t",
                                            "1"};
  std::mt19937 Random(78);
  for (int I = 0; I < 20000; ++I) {
    std::string Block;
    // Draws 0 to 11 fragments, so empty blocks occur too.
    for (int N = static_cast<int>(Random() % 12); N > 0; --N)
      Block += Pieces[Random() % std::size(Pieces)];
    ExpectSameBattle(Block, {1 + Random() % 5, 1 + Random() % 40});
  }
}

TEST(BattleScanner, EveryReplayShapeAndRealReplayInEveryPieceSize) {
  ScopedTempDir Dir;
  // Each block is kept as its own string, so the next shape can overwrite the same file.
  std::vector<std::string> Blocks;
  for (const test::ReplayShape &Shape : test::ReplayShapes()) {
    test::WriteBytes(Dir.File("r.wotreplay"), Shape.Bytes);
    Blocks.push_back(test::WholeBlock(Dir.File("r.wotreplay")));
  }
  // Real replays are an extra here: without their folder the prepared shapes are still checked.
  if (test::RealReplaysDir())
    for (const test::ExpectedReplay &Row : test::ReadExpectedReplays())
      Blocks.push_back(test::WholeBlock(*test::RealReplaysDir() + "/" + Row.File));
  // The quoted "playerVehicle" has 15 bytes, so 13-byte pieces always split it, while the 9 bytes
  // of "mapName" can also arrive whole.
  for (const std::string &Block : Blocks)
    for (std::size_t Piece : {1u, 13u, 4096u})
      ExpectSameBattle(Block, {Piece});
}

} // namespace
} // namespace zandrel
