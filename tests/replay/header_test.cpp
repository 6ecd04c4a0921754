/*
 * Writes replay files byte by byte into a temporary folder and checks what the header reading
 * takes from them: the leading block, the client version, the date stamp, the facts of the battle
 * and whether the header was read whole. Tables of cases run through a few helpers, and real
 * replays go through the same ones. The version is asked both of the whole block and of a scanner
 * fed with it, and the two must agree. Several tests change the working folder first, because a
 * stamp can come from the file name when the path is bare.
 */
#include "replay/header.h"

#include "base/error.h"
#include "base/language.h"
#include "base/utf8.h"
#include "platform/platform.h"
#include "replay/block_scanner.h"
#include "support/real_replays.h"
#include "support/replay_fixtures.h"
#include "support/test_support.h"
#include "support/whole_block.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

using namespace std::string_literals;
using test::ScopedTempDir;

const std::string NewMarker = "\x12\x32\x34\x11"s;
const std::string OldMarker = "\x10\x32\x34\x12"s;
// The eight bytes between the marker and the block: two little-endian numbers, a block count of 1
// and a size of 16. The s suffix is needed, since a plain literal would end at its first zero and
// leave one byte. In the tests of the leading block the size does not fit the text that follows;
// those blocks end at their zero or at the end of the file, not by this number.
const std::string Fields = "\x01\x00\x00\x00\x10\x00\x00\x00"s;

// The file name is fixed, so each call replaces the file of the call before and one folder serves
// a whole table.
std::string BlockOf(const std::string &Dir, const std::string &Bytes) {
  std::string Path = Dir + "/r.wotreplay";
  test::WriteBytes(Path, Bytes);
  return test::WholeBlock(Path);
}

TEST(ReadLeadingBlock, TakesEveryByteUpToTheFirstZero) {
  ScopedTempDir Dir;
  std::string Big(200000, 'j');
  struct Case {
    std::string File;
    std::string Block;
  };
  // The closing zero belongs to the result: {"a": 1} comes back as nine bytes, and the tail after
  // it is dropped. Marker and Fields make twelve bytes, so the row with three zeros after the
  // marker, seven bytes in all, ends before a block could start.
  const Case Cases[] = {
      {NewMarker + Fields + "{\"a\": 1}\0\x07tail"s, "{\"a\": 1}\0"s},
      {NewMarker + Fields + "no zero at all", "no zero at all"},
      {NewMarker + Fields + "\0rest"s, "\0"s},
      {NewMarker + Fields, ""},
      {NewMarker + "\0\0\0"s, ""},
      {"", ""},
      // The old format has no block, whatever follows.
      {OldMarker + Fields + "{\"dateTime\": \"05.07.2012 22:53:52\"}", ""},
      // Any other first value, even a short or odd one, means a block.
      {"\0\0\0\0"s + Fields + "x\0"s, "x\0"s},
      {"\xff\xff\xff\xff"s + Fields + "y", "y"},
      // Blocks longer than one read, with and without the zero.
      {NewMarker + Fields + Big + "\0"s + Big, Big + "\0"s},
      {NewMarker + Fields + Big + Big, Big + Big},
  };
  for (const Case &C : Cases) {
    // Some files here are over 200000 bytes long; the first 40 are enough to tell the cases apart.
    SCOPED_TRACE(C.File.substr(0, 40));
    EXPECT_EQ(BlockOf(Dir.Path().string(), C.File), C.Block);
  }
}

TEST(ReadLeadingBlock, BlockAtEveryReadBoundary) {
  ScopedTempDir Dir;
  // One byte below, at and above multiples of 65536: 131071 is 2 * 65536 - 1 and 262145 is 4 *
  // 65536 + 1. A byte lost or doubled where two reads meet would change the text.
  for (std::size_t Size : {65535u, 65536u, 65537u, 131071u, 131072u, 131073u, 262145u}) {
    SCOPED_TRACE(Size);
    std::string Text(Size, 'b');
    EXPECT_EQ(BlockOf(Dir.Path().string(), NewMarker + Fields + Text), Text);
    // The same length with the zero right behind it. The z after the zero must not show up in the
    // block.
    EXPECT_EQ(BlockOf(Dir.Path().string(), NewMarker + Fields + Text + "\0z"s), Text + "\0"s);
  }
}

TEST(ExtractClientVersion, StripsNameAndTag) {
  struct Case {
    std::string Block;
    std::string Version;
  };
  // The value is cut at the first '#' and trimmed. The escaped name with " v." is 5 + 6 + 2 + 6 +
  // 5 + 3 = 27 bytes, so in the first row "0.9.10 #77" is left after it and "0.9.10" after the tag
  // goes. The key must match in case and have its colon directly behind the closing quote, while
  // white space after the colon, line ends included, is allowed.
  const Case Cases[] = {
      {R"({"clientVersionFromXml": "World\u00a0of\u00a0Tanks v.0.9.10 #77", "x": 1})", "0.9.10"},
      {R"({"clientVersionFromXml":"World\u00a0of\u00a0Tanks v.1.12.0.0 #743"})", "1.12.0.0"},
      {"{\"clientVersionFromXml\":\r\n\t \"0.9.14 Common Test\"}", "0.9.14 Common Test"},
      {R"("clientVersionFromXml": "  0.8.7  ")", "0.8.7"},
      {R"("clientVersionFromXml": "0.8.7 #1 #2")", "0.8.7"},
      {R"("clientVersionFromXml": "#0.8.7")", ""},
      {R"("clientVersionFromXml": "")", ""},
      {R"("clientVersionFromXml": "unterminated)", ""},
      {R"("clientVersionFromXml": 123)", ""},
      {R"("clientVersionFromXml" : "0.8.7")", ""},
      {R"("clientVersionFromXML": "0.8.7")", ""},
      {"", ""},
      // The game's name anywhere costs the first 27 bytes.
      {R"("clientVersionFromXml": "abcdefghijklmnopqrstuvwxyz_0.9.1 World\u00a0of\u00a0Tanks v.")",
       "0.9.1 World\\u00a0of\\u00a0Tanks v."},
      // Bytes above 127 are kept, also at the ends.
      {"\"clientVersionFromXml\": \"\xa0"
       "1.0\xa0\"",
       "\xa0"
       "1.0\xa0"},
      // A key without a string value is passed over for a later one.
      {R"("clientVersionFromXml": 1, "clientVersionFromXml": "2.0")", "2.0"},
      // A later key does not help an empty first value.
      {R"("clientVersionFromXml": "", "clientVersionFromXml": "2.0")", ""},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Block);
    EXPECT_EQ(test::ExtractClientVersion(C.Block), C.Version);
    // The scanner takes the block through Feed and must reach the same version as the function
    // that is given the whole block.
    BlockScanner Scanner;
    Scanner.Feed(C.Block);
    EXPECT_EQ(Scanner.ClientVersion(), C.Version);
  }
}

// Every edition writes its game's name before " v.": the World of Tanks
// name escaped, the Lesta name escaped or as raw UTF-8, the Chinese name.
TEST(ExtractClientVersion, EveryEditionsName) {
  struct Case {
    std::string Value;
    std::string Version;
  };
  // The last row shows which rule goes first. "0123456789 v." is 13 bytes and the letters a to n
  // make 14 more, so 27 bytes go and the rest starts at "opq"; cutting at " v." would have kept
  // the whole alphabet.
  const Case Cases[] = {
      {R"(World\u00a0of\u00a0Tanks v.1.24.1.2 #431)", "1.24.1.2"},
      {R"(World\u00a0of\u00a0Tanks v.0.9.9 Common Test #12)", "0.9.9 Common Test"},
      {R"(\u041c\u0438\u0440 \u0442\u0430\u043d\u043a\u043e\u0432 v.1.30.0.0 #1234)", "1.30.0.0"},
      {"\xd0\x9c\xd0\xb8\xd1\x80 \xd1\x82\xd0\xb0\xd0\xbd\xd0\xba\xd0\xbe\xd0\xb2 v.1.35.0.1 #88",
       "1.35.0.1"},
      {R"(\u5766\u514b\u4e16\u754c v.0.9.10 #77)", "0.9.10"},
      {R"(Tanks v.1.2 Common Test #5)", "1.2 Common Test"},
      // The first " v." ends the name.
      {R"(A v.B v.1.0 #1)", "B v.1.0"},
      {R"( v.)", ""},
      // No name and no " v.": only the tag goes and the rest is trimmed.
      {R"(1.30.0.0 #1234)", "1.30.0.0"},
      {R"( 0.9.14 Common Test )", "0.9.14 Common Test"},
      {R"(v.1.30.0.0)", "v.1.30.0.0"},
      {R"(Mir\u00a0tankov\u00a0v.1.30)", "Mir\\u00a0tankov\\u00a0v.1.30"},
      // The World of Tanks name in the middle still costs the first 27
      // bytes, not what stands before " v.".
      {R"(0123456789 v.abcdefghijklmnopqrstuvwxyz World\u00a0of\u00a0Tanks v.)",
       "opqrstuvwxyz World\\u00a0of\\u00a0Tanks v."},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Value);
    // The value goes in as it stands, so the escapes of the raw strings reach the reader still
    // undecoded.
    std::string Block = "{\"clientVersionFromXml\": \"" + C.Value + "\"}";
    EXPECT_EQ(test::ExtractClientVersion(Block), C.Version);
    BlockScanner Scanner;
    Scanner.Feed(Block);
    EXPECT_EQ(Scanner.ClientVersion(), C.Version);
  }
}

TEST(GetDateFromHeader, StampFromTheBlockFirstThenTheBarePath) {
  struct Case {
    std::string Block;
    std::string Path;
    std::string Stamp;
  };
  // A stamp is year, month, day and hour: 05.07.2012 22:53:52 gives 2012070522, with minutes and
  // seconds dropped. In a file name 20130101_0101 gives 2013010101 the same way. A day of one
  // digit does not count as a date, so that row falls back to the name, and a name behind a folder
  // gives no stamp.
  const Case Cases[] = {
      {R"({"dateTime": "05.07.2012 22:53:52"})", "x.wotreplay", "2012070522"},
      {R"({"dateTime": "05.07.2012 22:53:52"})", "20130101_0101_x.wotreplay", "2012070522"},
      {R"({"dateTime": "5.07.2012 22:53:52"})", "20130101_0101_x.wotreplay", "2013010101"},
      {"", "20130101_0101_x.wotreplay", "2013010101"},
      {"", "C:\\replays\\20130101_0101_x.wotreplay", ""},
      {"", "x.wotreplay", ""},
  };
  ScopedTempDir Dir;
  // On Windows the right side is an absolute path and replaces the temporary folder, so the folder
  // the fourth case writes into is made on the drive itself. Elsewhere backslashes are ordinary
  // characters and that case's path is one long file name in the working folder.
  std::filesystem::create_directories(Dir.Path() / "C:\\replays");
  // Declared after Dir and so destroyed before it, as the working folder lies inside what Dir
  // stands for.
  test::ScopedWorkingDir InDir(Dir.Path());
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Block + " / " + C.Path);
    test::WriteBytes(C.Path, NewMarker + Fields + C.Block + "\0"s);
    std::string XmlVer;
    EXPECT_EQ(GetDateFromHeader(C.Path, XmlVer), C.Stamp);
  }
}

TEST(GetDateFromHeader, ReportsAnUnopenableReplay) {
  ScopedTempDir Dir;
  std::string XmlVer = "stale";
  std::string Missing = Dir.File("gone.wotreplay");
  try {
    GetDateFromHeader(Missing, XmlVer);
    // Reached when nothing was thrown. FAIL returns from the test, so a silent return of the call
    // cannot pass.
    FAIL() << "no error";
  } catch (const Error &E) {
    std::string Message = E.what();
    // rfind with position 0 looks at the start alone, so this asks whether the message begins with
    // the text and the full path.
    EXPECT_EQ(Message.rfind("Cannot open file \"" + platform::FullPathName(Missing) + "\". ", 0),
              0u)
        << Message;
    // The three characters skipped are the closing quote, the dot and the space; something must
    // still follow them.
    EXPECT_GT(Message.size(), Message.find("\". ") + 3) << "no system text";
  }
}

// Every shape of replay the game has written gives its version and stamp,
// opened by its bare file name: ours, and the real ones when present.
// Each header the game wrote is read whole; one of another program's files
// that only carries the name is not.
void ExpectVersionAndStamp(const std::string &File, const std::string &Version,
                           const std::string &Stamp) {
  SCOPED_TRACE(File);
  std::string XmlVer;
  EXPECT_EQ(GetDateFromHeader(File, XmlVer), Stamp);
  EXPECT_EQ(XmlVer, Version);
  // The second call asks for the flag as well. Asking for it must not change the stamp.
  bool HeaderRead = false;
  EXPECT_EQ(GetDateFromHeader(File, XmlVer, nullptr, &HeaderRead), Stamp);
  // The expected flag comes from the file's own first four bytes, so no table has to carry it.
  std::string Marker = test::ReadBytes(File).substr(0, 4);
  EXPECT_EQ(HeaderRead, Marker == NewMarker || Marker == OldMarker);
}

TEST(GetDateFromHeader, EveryReplayShape) {
  ScopedTempDir Dir;
  // The shapes have bare file names, which the stamp may be taken from, so they are written and
  // opened relative to this folder.
  test::ScopedWorkingDir InDir(Dir.Path());
  for (const test::ReplayShape &Shape : test::ReplayShapes()) {
    test::WriteBytes(Shape.FileName, Shape.Bytes);
    ExpectVersionAndStamp(Shape.FileName, Shape.Version, Shape.Stamp);
  }
}

TEST(GetDateFromHeader, RealReplays) {
  // Has to stay ahead of the line below, which dereferences the folder of real replays and needs
  // one to be there.
  ZANDREL_NEED_REAL_REPLAYS();
  test::ScopedWorkingDir InDir(*test::RealReplaysDir());
  std::vector<test::ExpectedReplay> Rows = test::ReadExpectedReplays();
  for (const test::ExpectedReplay &Row : Rows)
    ExpectVersionAndStamp(Row.File, Row.Version, Row.Stamp);
  // With an empty list the loop above would check nothing and still pass; this floor prevents
  // that.
  EXPECT_GE(Rows.size(), 100u);
}

// A replay cut short or damaged keeps its stamp and version, and says so.
TEST(GetDateFromHeader, TellsAHeaderNotReadWhole) {
  ScopedTempDir Dir;
  const std::string Json =
      R"({"clientVersionFromXml": "0.9.14", "dateTime": "25.03.2016 21:10:04"})";
  const std::string Whole = test::MakeReplay(Json);
  struct Case {
    std::string Name;
    std::string Bytes;
    bool Read;
    // Rows that leave these out expect both values to survive the damage. Only rows where the
    // values are lost, or were never there, spell them out.
    std::string Version = "0.9.14";
    std::string Stamp = "2016032521";
  };
  // The marker takes bytes 0 to 3, the block count 4 to 7 and the block size 8 to 11, hence the
  // cuts at 11, 12 and 8. Json is 69 bytes long: a size of 65535 runs past the end of the file and
  // one of 16 stops inside the object. The row "not JSON" has a comma before the closing brace, so
  // the values are found but the object does not parse. In "zero inside" byte 30 is the 1 of
  // 0.9.14, so the block ends within the version and both values are lost.
  const Case Cases[] = {
      {"whole", Whole, true},
      {"no zero after it", test::MakeReplay(Json, 1, ""), true},
      {"white space after the object", test::MakeReplay(Json + "  ", 2), true},
      {"three blocks", test::MakeReplay(Json, 3), true},
      {"old format", test::MakeOldReplay(), true, "", ""},
      {"empty", "", false, "", ""},
      {"shorter than the fields", Whole.substr(0, 11), false, "", ""},
      {"the fields alone", Whole.substr(0, 12), false, "", ""},
      {"old marker alone", OldMarker, false, "", ""},
      {"cut in the block", Whole.substr(0, 12 + Json.size() - 1), false},
      {"block larger than the file",
       test::MakeReplay(Json, 1, "").substr(0, 8) + "\xff\xff\x00\x00"s + Json, false},
      {"block smaller than the object",
       test::MakeReplay(Json).substr(0, 8) + "\x10\x00\x00\x00"s + Json + "\x00"s, false},
      {"no block counted", test::MakeReplay(Json, 0), false},
      {"wrong marker", test::MakeReplay(Json, 1, std::string_view("\x00", 1), "\x12\x32\x34\x10"),
       false},
      {"not JSON",
       test::MakeReplay(R"({"clientVersionFromXml": "0.9.14", "dateTime": )"
                        R"("25.03.2016 21:10:04",})"),
       false},
      {"zero inside", test::MakeReplay(Json.substr(0, 30) + "\x00"s + Json.substr(31)), false, "",
       ""},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Name);
    std::string Path = Dir.File("r.wotreplay");
    test::WriteBytes(Path, C.Bytes);
    std::string XmlVer;
    // Starts as the opposite of what is expected, so a call that leaves the flag untouched fails.
    bool HeaderRead = !C.Read;
    EXPECT_EQ(GetDateFromHeader(Path, XmlVer, nullptr, &HeaderRead), C.Stamp);
    EXPECT_EQ(XmlVer, C.Version);
    EXPECT_EQ(HeaderRead, C.Read);
  }
}

// Expected map names are written in UTF-8, while the reading gives them in the platform's narrow
// encoding, which is Windows-1251 where it is not UTF-8.
std::string Narrow(const std::string &Utf8) {
  return platform::NarrowTextIsUtf8 ? Utf8 : Utf8ToCp1251(Utf8);
}

void ExpectBattle(const std::string &Path, const BattleFacts &Expected) {
  SCOPED_TRACE(Path);
  std::string XmlVer;
  BattleFacts Battle;
  GetDateFromHeader(Path, XmlVer, &Battle);
  EXPECT_EQ(Battle.Player, Expected.Player);
  EXPECT_EQ(Battle.Vehicle, Expected.Vehicle);
  // The map is the one field converted before comparing; the other three must match byte for byte.
  EXPECT_EQ(Battle.Map, Narrow(Expected.Map));
  EXPECT_EQ(Battle.DateTime, Expected.DateTime);
}

TEST(GetDateFromHeader, TheBattleOfEveryReplayShape) {
  ScopedTempDir Dir;
  test::ScopedWorkingDir InDir(Dir.Path());
  for (const test::ReplayShape &Shape : test::ReplayShapes()) {
    test::WriteBytes(Shape.FileName, Shape.Bytes);
    // The braces fill the facts by position: player, vehicle, map, date.
    ExpectBattle(Shape.FileName, {Shape.Player, Shape.Vehicle, Shape.Map, Shape.DateTime});
  }
}

// The display name, unless the narrow encoding cannot spell it; the escapes
// read; a block that names nothing gives nothing.
TEST(GetDateFromHeader, TheMapByTheNameTheConsoleCanShow) {
  ScopedTempDir Dir;
  // The Czech name has a letter that Windows-1251 lacks, so there the internal map name takes its
  // place. In the row with escapes the doubled backslash and the escaped slash become single
  // characters, and the tab comes out as a space.
  struct Case {
    std::string Json;
    std::string Map;
  } Cases[] = {
      {R"({"mapDisplayName": "Fisherman's Bay", "mapName": "36_fishing_bay"})", "Fisherman's Bay"},
      {R"({"mapName": "36_fishing_bay"})", "36_fishing_bay"},
      {R"({"mapDisplayName": "Ryb\u00e1\u0159sk\u00fd", "mapName": "36_fishing_bay"})",
       platform::NarrowTextIsUtf8 ? "Ryb\u00e1\u0159sk\u00fd" : "36_fishing_bay"},
      {R"({"mapDisplayName": "A\\B\/C\tD"})", "A\\B/C D"},
      {R"({"playerName": "x"})", ""},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Json);
    test::WriteBytes(Dir.File("r.wotreplay"), test::MakeReplay(C.Json));
    std::string XmlVer;
    BattleFacts Battle;
    GetDateFromHeader(Dir.File("r.wotreplay"), XmlVer, &Battle);
    EXPECT_EQ(Battle.Map, C.Map);
  }
}

TEST(GetDateFromHeader, TheBattleOfRealReplaysOldAndNew) {
  ZANDREL_NEED_REAL_REPLAYS();
  const std::string Dir = *test::RealReplaysDir() + "/";
  ExpectBattle(Dir + "Rembel__20121228_2339_ussr-IS-3_36_fishing_bay.wotreplay",
               {"_Rembel_", "ussr-IS-3", "Рыбацкая бухта", "28.12.2012 23:39:45"});
  ExpectBattle(Dir + "rajesh-rahul__1-1_26_0_0-112_eiffel_tower_ctf-EU-full.wotreplay",
               {"TheMasterGamer21", "uk-GB121_GSOR_1010_FB", "Paris", "14.09.2024 21:23:39"});
  // Empty braces expect every fact to be empty: this file tells nothing of its battle.
  ExpectBattle(Dir + "VlasovArtem__wotreplayData_without_owner_info.wotreplay", {});
  // Every replay with a date names its player, tank and map.
  for (const test::ExpectedReplay &Row : test::ReadExpectedReplays()) {
    SCOPED_TRACE(Row.File);
    std::string XmlVer;
    BattleFacts Battle;
    GetDateFromHeader(Dir + Row.File, XmlVer, &Battle);
    // Replays without a date are passed over, since nothing is asked of their other facts.
    if (!Battle.DateTime.empty()) {
      EXPECT_FALSE(Battle.Player.empty() || Battle.Vehicle.empty() || Battle.Map.empty());
    }
  }
}

} // namespace
} // namespace zandrel
