/*
 * Pins the exact wording of the error texts, line breaks and spacing included, and the clean-up of
 * system messages that are put into them.
 */
#include "run/texts.h"
#include "text/trim.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

TEST(ErrorTexts, HaveTheRuntimeShapes) {
  using namespace texts;
  EXPECT_EQ(OpenErrorText("C:\\a b\\r.wotreplay", "Access is denied"),
            "Cannot open file \"C:\\a b\\r.wotreplay\". Access is denied");
  EXPECT_EQ(CreateErrorText("/tmp/WotReplayVersion.txt", "Permission denied"),
            "Cannot create file \"/tmp/WotReplayVersion.txt\". Permission denied");
  EXPECT_EQ(SystemErrorText(5, "Access is denied"), "System Error.  Code: 5.\r\nAccess is denied");
  // Code 0 has a sentence of its own, with no number.
  EXPECT_EQ(SystemErrorText(0, ""), "A call to an OS function failed");
  EXPECT_EQ(IoErrorText(105), "I/O error 105");
  // A full stop is added only where the message lacks one, as "Done." shows below.
  EXPECT_EQ(EscapedErrorText("Error", "zandrel.exe", "I/O error 6"),
            "Exception Error in module zandrel.exe at 00000000.\r\nI/O error 6.\r\n");
  EXPECT_EQ(EscapedErrorText("Exception", "zandrel", "Done."),
            "Exception Exception in module zandrel at 00000000.\r\nDone.\r\n");
}

TEST(ErrorTexts, OsMessageLosesTrailingBlanksAndFullStops) {
  EXPECT_EQ(TrimOsMessage("The system cannot find the file specified.\r\n"),
            "The system cannot find the file specified");
  EXPECT_EQ(TrimOsMessage("Odd. . .\t\r\n"), "Odd");
  EXPECT_EQ(TrimOsMessage(" lead kept."), " lead kept");
  EXPECT_EQ(TrimOsMessage("\xc0\xa0"), "\xc0\xa0");
  EXPECT_EQ(TrimOsMessage(""), "");
  // The message is cut to 256 bytes first and trimmed after that: 255 letters, a stop and "yyy"
  // lose "yyy" to the cut and then the stop.
  std::string Long(300, 'x');
  EXPECT_EQ(TrimOsMessage(Long), std::string(256, 'x'));
  EXPECT_EQ(TrimOsMessage(std::string(255, 'x') + ".yyy"), std::string(255, 'x'));
}

} // namespace
} // namespace zandrel
