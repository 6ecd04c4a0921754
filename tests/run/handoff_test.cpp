/*
 * Checks the text forms of what is handed over: a version from two packed 32-bit numbers, and a
 * version and path as two lines.
 */
#include "run/handoff.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

TEST(VersionText, BuildPartOnlyWhenNotZero) {
  struct Case {
    FileVersion Version;
    const char *Text;
  };
  // Each number holds two 16-bit parts, the high one first: 0x0001000C is 1.12 and 0x000002E7 is
  // 0.743. Only a zero in the fourth part is left out, so 0x000E0000 ends the text at 14.
  const Case Cases[] = {
      {{0x00000009, 0x000E0000}, "0.9.14"},
      {{0x0001000C, 0x000002E7}, "1.12.0.743"},
      {{0, 0}, "0.0.0"},
      {{0, 1}, "0.0.0.1"},
      {{0xFFFFFFFF, 0xFFFFFFFF}, "65535.65535.65535.65535"},
      {{0x00010000, 0x00010000}, "1.0.1"},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Text);
    EXPECT_EQ(VersionText(C.Version), C.Text);
  }
}

TEST(HandOffText, TwoTerminatedLines) {
  EXPECT_EQ(HandOffText("1.12.0.743", "C:\\My Replays\\a b.wotreplay"),
            "[1.12.0.743]\r\nC:\\My Replays\\a b.wotreplay\r\n");
  EXPECT_EQ(HandOffText("", "r.wotreplay"), "[]\r\nr.wotreplay\r\n");
}

} // namespace
} // namespace zandrel
