/*
 * Checks how one message is prepared for the different dialog tools. DialogLines goes first: it
 * turns CR LF into LF and shortens words that are too long, and its result is what the three tool
 * functions are given. Each of these then adds the quoting its tool undoes.
 */
#include "run/dialog_texts.h"

#include "base/language.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

TEST(DialogTexts, EachToolIsGivenWhatItsReadingTurnsBackIntoTheMessage) {
  struct Case {
    std::string_view Message, Lines, Kdialog, Notification, Xmessage;
  };
  // In the second row the message holds a backslash and the letter n, not a line end. Kdialog and
  // the notification get the backslash doubled and the markup escaped; Xmessage gets the lines
  // unchanged.
  const Case Cases[] = {
      {"Error\r\nmissing.wotreplay", "Error\nmissing.wotreplay",
       "<p style=\"white-space:pre-wrap\">Error\nmissing.wotreplay</p>", "Error\nmissing.wotreplay",
       "Error\nmissing.wotreplay"},
      // Markup is text, a backslash is one, spaces stay as they are.
      {"<b>x</b> & y\\n  z", "<b>x</b> & y\\n  z",
       "<p style=\"white-space:pre-wrap\">&lt;b&gt;x&lt;/b&gt; &amp; y\\\\n  z</p>",
       "&lt;b&gt;x&lt;/b&gt; &amp; y\\\\n  z", "<b>x</b> & y\\n  z"},
  };
  for (const Case &Each : Cases) {
    SCOPED_TRACE(std::string(Each.Message));
    std::string Lines = DialogLines(Each.Message);
    EXPECT_EQ(Lines, Each.Lines);
    EXPECT_EQ(KdialogText(Lines), Each.Kdialog);
    EXPECT_EQ(NotificationBody(Lines), Each.Notification);
    EXPECT_EQ(XmessageText(Lines), Each.Xmessage);
  }
}

TEST(DialogTexts, AWordTooLongForTheScreenIsShortenedInTheMiddle) {
  std::string Folder = "/home/player/" + std::string(100, 'f');
  std::string Path = Folder + "/r.wotreplay";
  std::string Lines = DialogLines("Paths file: " + Path + "\r\nnext line");
  // "/home/..." takes 9 characters, so the last DialogWordWidth - 9 of the path fill the word to
  // exactly the limit.
  std::string Shown = "/home/..." + Path.substr(Path.size() - (DialogWordWidth - 9));
  EXPECT_EQ(Lines, "Paths file: " + Shown + "\nnext line");
  EXPECT_EQ(Shown.size(), DialogWordWidth);
  // A word of exactly the limit stays whole, and the limit holds for each word, not for the line.
  std::string Fits(DialogWordWidth, 'w');
  EXPECT_EQ(DialogLines(Fits + " " + Fits), Fits + " " + Fits);
}

} // namespace
} // namespace zandrel
