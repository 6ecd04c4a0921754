/*
 * Checks the reading of the paths file from bytes to the chosen client: splitting into lines,
 * choosing by version and then by date stamp, reading from disk, and finding the folders the file
 * may lie in. A version row with a matching name and a value decides; otherwise the date rows do,
 * each serving the stamps below its own date. The file that comes with the program is then held
 * against a second, separately written form of the same choice. That runs for made-up replays and
 * for real ones.
 */
#include "selection/paths_file.h"

#include "base/case_fold.h"
#include "base/error.h"
#include "platform/platform.h"
#include "replay/header.h"
#include "support/real_replays.h"
#include "support/replay_fixtures.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

using namespace std::string_literals;

// Fixes the comparison to the one that ignores case in Windows-1251, so the tables need just the
// text, the stamp and the version.
std::string Choose(std::string_view Text, std::string_view DatStr, std::string_view XmlVer) {
  return ChooseClient(Text, DatStr, XmlVer, EqualIgnoringCase1251);
}

TEST(SplitLines, AcceptsEveryLineEnd) {
  struct Case {
    std::string Text;
    std::vector<std::string_view> Lines;
  };
  // CR LF is one line end, but LF CR is two and leaves an empty line between. A zero byte ends the
  // text, and the unfinished line before it still counts. The UTF-8 mark is dropped at the very
  // start and is plain text anywhere else. A line end at the close of the text opens no further
  // line.
  const Case Cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"\r\n", {""}},
      {"\n\n", {"", ""}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"a\r\nb\0c\r\nd"s, {"a", "b"}},
      {"\0a"s, {}},
      {"\xEF\xBB\xBF"
       "1.0=a\r\n",
       {"1.0=a"}},
      {"\xEF\xBB\xBF", {}},
      {"a\r\n\xEF\xBB\xBF"
       "b",
       {"a", "\xEF\xBB\xBF"
             "b"}},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Text);
    EXPECT_EQ(SplitLines(C.Text), C.Lines);
  }
}

TEST(ChooseClient, TellsTheLineOfTheVersionRowThatDecidedAndTheRowsItShadows) {
  // Lines as an editor counts them: from 1, the UTF-8 mark no line of its
  // own, LF CR two line ends.
  const std::string File = "\xEF\xBB\xBF# clients\r\n"
                           "1111111111=old.exe\r\n"
                           "0.9.14=first.exe\n\r"
                           "0.9.14 =spaced.exe\r"
                           "0.9.14=second.exe\r\n"
                           "1.0=\r\n"
                           "1.0=late.exe\r\n"
                           "0.9.14=third.exe\r\n";
  struct Case {
    std::string XmlVer;
    std::string Exe;
    std::size_t Line;
    std::vector<std::size_t> Shadowed;
  };
  const Case Cases[] = {
      {"0.9.14", "first.exe", 3, {6, 9}},
      // An empty value gives the choice to the dates: no version row decided.
      {"1.0", "old.exe", 0, {}},
      {"2.0", "old.exe", 0, {}},
      {"", "old.exe", 0, {}},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.XmlVer);
    // Neither 0 nor a line of this file, so the rows that expect 0 prove that the call writes it.
    std::size_t Line = 99;
    EXPECT_EQ(ChooseClient(File, "", C.XmlVer, EqualIgnoringCase1251, &Line), C.Exe);
    EXPECT_EQ(Line, C.Line);
    // Zero means that the dates decided, so there is no version row whose later namesakes could be
    // listed.
    if (Line == 0)
      continue;
    std::vector<std::size_t> Shadowed;
    for (const NumberedRow &Row : LaterRowsNamed(File, Line, C.XmlVer, EqualIgnoringCase1251)) {
      Shadowed.push_back(Row.Line);
      EXPECT_EQ(Row.Name, "0.9.14");
    }
    EXPECT_EQ(Shadowed, C.Shadowed);
  }
  // Names compare ignoring case, as the choice does.
  std::size_t Line = 0;
  const std::string Capitals = "0.9.14 CT=a.exe\r\n0.9.14 ct=b.exe\r\n";
  EXPECT_EQ(ChooseClient(Capitals, "", "0.9.14 Ct", EqualIgnoringCase1251, &Line), "a.exe");
  EXPECT_EQ(Line, 1u);
  std::vector<NumberedRow> Later = LaterRowsNamed(Capitals, 1, "0.9.14 Ct", EqualIgnoringCase1251);
  // Stops the test here if the list is not of one row, before its first element is read.
  ASSERT_EQ(Later.size(), 1u);
  EXPECT_EQ(Later[0].Line, 2u);
  EXPECT_EQ(Later[0].Name, "0.9.14 ct");
}

TEST(ChooseClient, VersionRowsThenDateRowsAsUpperBounds) {
  const std::string File = "# clients\r\n"
                           "1111111111=old.exe\r\n"
                           "[section]\r\n"
                           "2012050312=a.exe\r\n"
                           "  2012062106 \t= b.exe = x \r\n"
                           "0.9.14 Common Test=ct.exe\r\n"
                           "0.8.7=v087.exe\r\n"
                           "0.8.7=second.exe\r\n"
                           "0.8.8 =unreachable.exe\r\n"
                           "0.9.1=\r\n"
                           "0.9.1=later.exe\r\n"
                           "\xa8\xcb\xca\xc0=cyr.exe\r\n";
  struct Case {
    std::string DatStr, XmlVer, Exe;
  };
  // A stamp gets the date row that lies above it: 2012050311 is below 2012050312 and gets a.exe,
  // while 2012050312 itself already goes on to the next row. An empty stamp sorts before every
  // date and gets the first row, and one past the last date gets nothing. Blanks around a date are
  // ignored, but the value keeps everything after the first '=', its spaces too. Version names are
  // taken with their spaces, so only "0.8.8 " finds its row.
  const Case Cases[] = {
      {"", "", "old.exe"},
      {"0000000000", "", "old.exe"},
      {"1111111110", "", "old.exe"},
      {"1111111111", "", "a.exe"},
      {"2012050311", "", "a.exe"},
      {"2012050312", "", " b.exe = x "},
      {"2012062105", "", " b.exe = x "},
      {"2012062106", "", ""},
      {"2026121500", "", ""},
      {"2026121500", "0.8.7", "v087.exe"},
      {"2012050311", "0.9.14 COMMON TEST", "ct.exe"},
      {"", "0.9.14 common test", "ct.exe"},
      {"2012050311", "0.8.8", "a.exe"},
      {"2012050311", "0.8.8 ", "unreachable.exe"},
      {"2012050311", "0.9.1", "a.exe"},
      {"2012050311", " 0.8.7", "a.exe"},
      {"2012050311", "\xb8\xeb\xea\xe0", "cyr.exe"},
      {"2012050311", "# clients", "a.exe"},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.DatStr + " / " + C.XmlVer);
    EXPECT_EQ(Choose(File, C.DatStr, C.XmlVer), C.Exe);
  }
}

TEST(ChooseClient, NotDateRows) {
  for (std::string Line : {"201205031=x.exe", "20120503123=x.exe", "2012050312x=x.exe",
                           "2012-05-03=x.exe", "\v2012050312=x.exe", "2012050312"}) {
    SCOPED_TRACE(Line);
    // An empty stamp lies below any date, so a line taken for a date row would give x.exe here.
    // The lines fail by 9 or 11 digits, by other characters, or by having no '='.
    EXPECT_EQ(Choose(Line + "\r\n", "", ""), "");
  }
  EXPECT_EQ(Choose("", "", "0.8.7"), "");
  // A version row is no help to a replay without a version.
  EXPECT_EQ(Choose("0.8.7=x.exe", "", ""), "");
}

TEST(ChooseClient, EveryLineEndReadsTheSame) {
  const std::string Rows[] = {"0.8.7=v.exe", "2012050312=a.exe", "2013050312=b.exe"};
  for (std::string End : {"\r\n", "\n", "\r"}) {
    // Names the line end in words, as the characters themselves would not show in the output.
    SCOPED_TRACE(End == "\r\n" ? "CR LF" : End == "\n" ? "LF" : "CR");
    std::string File = Rows[0] + End + Rows[1] + End + Rows[2] + End;
    // The stamp equals the date of the first date row, so the choice falls to the next one.
    EXPECT_EQ(Choose(File, "2012050312", ""), "b.exe");
    EXPECT_EQ(Choose(File, "2012050312", "0.8.7"), "v.exe");
  }
}

TEST(EqualIgnoringCase1251, FoldsLatinAndCyrillic) {
  EXPECT_TRUE(EqualIgnoringCase1251("Common Test", "COMMON test"));
  // The pairs lie at different distances: 0xC0 and 0xE0 are 0x20 apart, 0xA8 and 0xB8 0x10, 0xA1
  // and 0xA2 just one. A single offset could not fold them all.
  EXPECT_TRUE(EqualIgnoringCase1251("\xc0\xdf\xa8\xa1\xaa\xaf\xb2\x80",
                                    "\xe0\xff\xb8\xa2\xba\xbf\xb3\x90"));
  EXPECT_FALSE(EqualIgnoringCase1251("a", "a "));
  // These two are 0x20 apart like a letter and its capital, but are no letters. The pair 0xC0 and
  // 0xA0 below tests the same on the Cyrillic side.
  EXPECT_FALSE(EqualIgnoringCase1251("[", "{"));
  EXPECT_FALSE(EqualIgnoringCase1251("\xc0", "\xa0"));
  EXPECT_TRUE(EqualIgnoringCase1251("", ""));
}

TEST(GetCurrApplicationPath, IsTheFolderOfTheRunningProgram) {
  std::string Dir = GetCurrApplicationPath();
  std::string Program = platform::GetExecutablePath();
  // Must end the test on an empty folder, since back() on an empty string is undefined.
  ASSERT_FALSE(Dir.empty());
  EXPECT_NE(platform::PathSeparators.find(Dir.back()), std::string_view::npos);
  EXPECT_EQ(Program.rfind(Dir, 0), 0u);
  // No separator after the folder's end means that only the file name is left, so Dir is the
  // innermost folder and not one further up.
  EXPECT_EQ(Program.find_first_of(platform::PathSeparators, Dir.size()), std::string::npos);
}

// Sizes about the reading's steps: its first read of the whole file and a
// byte more, and the 4 KiB it grows by when a file outgrows that.
TEST(ReadPathsFile, ReadsTheWholeFileWhateverItsSize) {
  test::ScopedTempDir Dir;
  std::string Path = Dir.File("wot_paths.ini");
  for (std::size_t Size : {0u, 1u, 4095u, 4096u, 4097u, 65536u, 65537u, 3u << 20}) {
    std::string Text;
    // The rows are numbered, so a piece that is lost, repeated or out of place changes the text.
    // The last row usually runs past the size and is cut by the resize below.
    for (std::size_t I = 0; Text.size() < Size; ++I)
      Text += std::to_string(I) + "=c:\\wot\\" + std::to_string(I) + "\r\n";
    Text.resize(Size);
    test::WriteBytes(Path, Text);
    EXPECT_EQ(ReadPathsFile(Path), Text) << Size;
  }
  EXPECT_THROW(ReadPathsFile(Dir.File("missing.ini")), Error);
}

// The client the paths file that comes with the program gives a replay:
// versioned replays get their own client, the others the client that was
// current at the battle.
std::string ShippedClientFor(const std::string &Version, const std::string &Stamp) {
  // When each client that has only date rows took over.
  const std::pair<const char *, const char *> Releases[] = {
      {"", "0.7.1.1"},         {"1111111111", "0.7.2"}, {"2012050312", "0.7.3"},
      {"2012062106", "0.7.4"}, {"2012081606", "0.7.5"}, {"2012091306", "0.8.0"},
      {"2012102506", "0.8.1"}, {"2012121306", "0.8.2"}, {"2013013006", "0.8.3"},
      {"2013022806", "0.8.4"}, {"2013041106", "0.8.5"}, {"2013060606", "0.8.6"},
      {"2013072406", ""}};
  std::string Client;
  // A version that still holds a backslash has an undecoded escape in it, so no row can be meant
  // for it and the stamp decides.
  if (!Version.empty() && Version.find('\\') == std::string::npos) {
    Client = Version;
    // " Common Test" is 12 characters long: "0.9.14 Common Test" becomes "0.9.14_CT".
    if (Client.size() > 12 && Client.substr(Client.size() - 12) == " Common Test")
      Client.replace(Client.size() - 12, 12, "_CT");
  } else {
    // The table rises by date, so the last entry not above the stamp wins. 2012070522 passes
    // 2012062106 but not 2012081606 and gives 0.7.4. Comparing as text works because stamps and
    // dates both have ten digits, and the empty first entry catches an empty stamp. From the last
    // date on the name is empty, which means no client.
    for (const auto &[Since, Name] : Releases)
      if (Stamp >= Since)
        Client = Name;
  }
  return Client.empty() ? "" : "g:\\Games\\World_of_Tanks_" + Client + "\\WorldOfTanks.exe";
}

std::string ShippedPaths() { return test::ReadBytes(ZANDREL_SHIPPED_PATHS_FILE); }

TEST(ShippedPathsFile, ServesEveryReplayShape) {
  std::string Shipped = ShippedPaths();
  ASSERT_FALSE(Shipped.empty());
  // As many lines as LF characters: a last line without its end would make one line too many.
  EXPECT_EQ(SplitLines(Shipped).size(),
            static_cast<std::size_t>(std::count(Shipped.begin(), Shipped.end(), '\n')));
  for (const test::ReplayShape &Shape : test::ReplayShapes()) {
    SCOPED_TRACE(Shape.FileName);
    EXPECT_EQ(Choose(Shipped, Shape.Stamp, Shape.Version),
              ShippedClientFor(Shape.Version, Shape.Stamp));
  }
}

TEST(ShippedPathsFile, ServesEveryRealReplay) {
  ZANDREL_NEED_REAL_REPLAYS();
  std::string Shipped = ShippedPaths();
  for (const test::ExpectedReplay &Row : test::ReadExpectedReplays()) {
    SCOPED_TRACE(Row.File + " " + Row.Version + " " + Row.Stamp);
    EXPECT_EQ(Choose(Shipped, Row.Stamp, Row.Version), ShippedClientFor(Row.Version, Row.Stamp));
  }
}

} // namespace
} // namespace zandrel

namespace zandrel {
namespace {

// A system install is known by its programs' folder, under the system's root
// or the root a chroot or dpkg --root gives; any other install has none.
TEST(SharedPathsPath, OnlyForAProgramFolderOfASystemInstall) {
  // The folder has to start with a slash and end in /usr/lib/zandrel/ as whole parts of the path,
  // so /opt/xusr does not count. What stands before usr is kept as the root: /tmp/root [1];x leads
  // to the etc folder inside it.
  struct Case {
    const char *Folder;
    std::optional<std::string> Shared;
  } Cases[] = {
      {"/usr/lib/zandrel/", "/etc/zandrel/wot_paths.ini"},
      {"/tmp/root [1];x/usr/lib/zandrel/", "/tmp/root [1];x/etc/zandrel/wot_paths.ini"},
      {"/usr/local/lib/zandrel/", std::nullopt},
      {"/home/p/.local/lib/zandrel/", std::nullopt},
      {"/opt/xusr/lib/zandrel/", std::nullopt},
      {"/usr/lib/zandrel/old/", std::nullopt},
      {"/usr/lib/zandrel", std::nullopt},
      {"usr/lib/zandrel/", std::nullopt},
      {"C:\\usr\\lib\\zandrel\\", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Folder);
    EXPECT_EQ(SharedPathsPath(C.Folder), C.Shared);
  }
}

} // namespace
} // namespace zandrel
