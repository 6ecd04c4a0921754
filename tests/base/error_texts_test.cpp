/*
 * Compares error messages with their expected wording, line ends included. The functions in texts
 * put a path, a code or a system message into a fixed sentence, and those about failed writes add
 * a hint chosen by FileFault and the user's language. Russian expectations pass through Narrow or
 * test::NarrowText first, because the bytes of narrow text differ between platforms.
 */
#include "base/texts.h"
#include "base/utf8.h"
#include "support/test_support.h"
#include "text/trim.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

// A text given in Windows-1251 as the platform's narrow text shows it.
std::string Narrow(std::string_view Ansi) {
#ifdef _WIN32
  return std::string(Ansi);
#else
  return Cp1251ToUtf8(Ansi);
#endif
}

TEST(ErrorTexts, HaveTheRuntimeShapes) {
  using namespace texts;
  EXPECT_EQ(OpenErrorText("C:\\a b\\r.wotreplay", "Access is denied"),
            "Cannot open file \"C:\\a b\\r.wotreplay\". Access is denied");
  // The first 67 characters end exactly after the CR LF. What follows is the hint, whose language
  // depends on the user running the test, so it is cut off here.
  EXPECT_EQ(CreateErrorText("/tmp/WotReplayVersion.txt", "Permission denied", FileFault::NoRight)
                .substr(0, 67),
            "Cannot create file \"/tmp/WotReplayVersion.txt\". Permission denied\r\n");
  EXPECT_EQ(SystemErrorText(5, "Access is denied"), "System Error.  Code: 5.\r\nAccess is denied");
  // Code 0 has a sentence of its own, with neither number nor system message.
  EXPECT_EQ(SystemErrorText(0, ""), "A call to an OS function failed");
  // The message gets a full stop only when it has none: "I/O error 6" gains one, "Done." below
  // keeps its single one.
  EXPECT_EQ(EscapedErrorText("Error", "zandrel.exe", "I/O error 6"),
            "Exception Error in module zandrel.exe at 00000000.\r\nI/O error 6.\r\n");
  EXPECT_EQ(EscapedErrorText("Exception", "zandrel", "Done."),
            "Exception Exception in module zandrel at 00000000.\r\nDone.\r\n");
}

TEST(ErrorTexts, TextFileErrorsByTheirCode) {
  struct Case {
    unsigned long Code;
    const char *Text;
  };
  // Only the first seven codes have words; any other gives its number. The last case is the
  // largest 32-bit value and must print unsigned, not as -1.
  const Case Cases[] = {
      {2, "File not found"},
      {3, "Invalid filename"},
      {4, "Too many open files"},
      {5, "File access denied"},
      {100, "Read beyond end of file"},
      {101, "Disk full"},
      {106, "Invalid numeric input"},
      {0, "I/O error 0"},
      {1, "I/O error 1"},
      {6, "I/O error 6"},
      {28, "I/O error 28"},
      {102, "I/O error 102"},
      {105, "I/O error 105"},
      {112, "I/O error 112"},
      {4294967295ul, "I/O error 4294967295"},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Code);
    EXPECT_EQ(texts::IoErrorText(C.Code), C.Text);
  }
  // The named constants are checked through their texts, which ties IoDiskFull to the code that
  // has these words.
  EXPECT_EQ(texts::IoErrorText(texts::IoDiskFull), "Disk full");
  EXPECT_EQ(texts::IoErrorText(texts::IoNotOpenForOutput), "I/O error 105");
}

TEST(ErrorTexts, AnUnusablePathIsNamedOnALineOfItsOwn) {
  // Narrow may take the whole expected text, path included, because the path is plain ASCII and
  // has the same bytes in either encoding.
  EXPECT_EQ(texts::PathNotInCodePageText("C:\\Users\\Jos?\\Temp\\"),
            Narrow("\xce\xf8\xe8\xe1\xea\xe0: \xe2 \xef\xf3\xf2\xe8 \xe5\xf1\xf2\xfc "
                   "\xe1\xf3\xea\xe2\xfb \xed\xe5 \xe8\xe7 \xea\xee\xe4\xee\xe2\xee\xe9 "
                   "\xf1\xf2\xf0\xe0\xed\xe8\xf6\xfb Windows, \xe0 \xea\xee\xf0\xee\xf2\xea"
                   "\xee\xe3\xee \xe8\xec\xe5\xed\xe8 (8.3) \xf3 \xed\xe5\xe3\xee \xed\xe5\xf2:"
                   "\r\nC:\\Users\\Jos?\\Temp\\"));
  EXPECT_EQ(texts::PathTooLongText("C:\\a"),
            Narrow("\xce\xf8\xe8\xe1\xea\xe0: \xef\xf3\xf2\xfc \xe4\xeb\xe8\xed\xed\xe5\xe5 259 "
                   "\xe7\xed\xe0\xea\xee\xe2, \xe4\xe0\xe6\xe5 \xe2 \xea\xee\xf0\xee\xf2\xea"
                   "\xee\xec \xe2\xe8\xe4\xe5 (8.3):\r\nC:\\a"));
}

TEST(ErrorTexts, AFileThatCannotBeWrittenSaysWhatToDoByItsCause) {
  // These strings must outlive Cases, which holds only views of them.
  const std::string NoSpaceRu =
      test::NarrowText("Не хватает места на диске: освободите место и повторите.");
  const std::string NoRightRu = test::NarrowText(
      "Нет права на запись: дайте пользователю право писать в эту папку и повторите.");
  const std::string OtherRu = test::NarrowText(
      "Проверьте, что файл не открыт другой программой и что в папку можно писать, и повторите.");
  struct Case {
    FileFault Fault;
    std::string_view Russian;
    std::string_view English;
  };
  const Case Cases[] = {
      {FileFault::NoSpace, NoSpaceRu, "The disk is full: free some space and try again."},
      {FileFault::NoRight, NoRightRu, "Permission denied: you need write access to that folder."},
      {FileFault::Other, OtherRu,
       "Make sure no other program has the file open and that the folder is writable, then try "
       "again."},
      // A file to write that is not found lies in a folder that is not.
      {FileFault::NotFound, OtherRu,
       "Make sure no other program has the file open and that the folder is writable, then try "
       "again."},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(static_cast<int>(C.Fault));
    // WriteHint takes the language as a parameter, so both languages are checked whatever the
    // user's own is.
    EXPECT_EQ(texts::WriteHint(C.Fault, Language::Russian), C.Russian);
    EXPECT_EQ(texts::WriteHint(C.Fault, Language::English), C.English);
    // CreateErrorText and StreamWriteErrorText take no language, so the expected hint has to be
    // fetched for the same user language they follow.
    std::string Hint(texts::WriteHint(C.Fault, platform::UserLanguage()));
    EXPECT_EQ(texts::CreateErrorText("C:\\t\\WotReplayVersion.txt", "Disk full", C.Fault),
              "Cannot create file \"C:\\t\\WotReplayVersion.txt\". Disk full\r\n" + Hint);
    EXPECT_EQ(texts::StreamWriteErrorText("/tmp/zandrel-0/Zandrel.log.txt", C.Fault),
              "Stream write error\r\n/tmp/zandrel-0/Zandrel.log.txt\r\n" + Hint);
  }
}

TEST(ErrorTexts, OsMessageLosesTrailingBlanksAndFullStops) {
  EXPECT_EQ(texts::TrimOsMessage("The system cannot find the file specified.\r\n"),
            "The system cannot find the file specified");
  // Blanks and full stops are stripped in any mixture, not just one run of each.
  EXPECT_EQ(texts::TrimOsMessage("Odd. . .\t\r\n"), "Odd");
  // Only the end is trimmed; a leading blank stays.
  EXPECT_EQ(texts::TrimOsMessage(" lead kept."), " lead kept");
  // 0xA0 is a no-break space in Windows-1251 but does not count as a blank. Where char is signed,
  // both bytes are negative, so a plain "not above space" comparison would wrongly strip them.
  EXPECT_EQ(texts::TrimOsMessage("\xc0\xa0"), "\xc0\xa0");
  EXPECT_EQ(texts::TrimOsMessage(""), "");
  std::string Long(300, 'x');
  // The result is capped at 256 bytes.
  EXPECT_EQ(texts::TrimOsMessage(Long), std::string(256, 'x'));
  // The cut comes before the trimming: 259 bytes are cut to 256, which leaves the full stop last,
  // and then it goes too, giving 255. Trimming first would stop at the final y and leave the full
  // stop in.
  EXPECT_EQ(texts::TrimOsMessage(std::string(255, 'x') + ".yyy"), std::string(255, 'x'));
}

} // namespace
} // namespace zandrel
