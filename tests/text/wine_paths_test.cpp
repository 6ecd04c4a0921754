/*
 * Checks how a Wine prefix is taken from the game's path, how a Linux path is then spelled for
 * Windows, and how a command-line parameter is quoted. The prefix found in the first step is the
 * input of the second.
 */
#include "text/wine_paths.h"

#include "text/command_line.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

TEST(WinePaths, PrefixAndTheClientsNameForTheReplay) {
  struct Case {
    const char *Exe, *Replay, *Prefix, *Windows;
  };
  // The last drive_c in the path decides the prefix. A replay below that drive_c gets a C: path
  // and others go through Z:, including one in "drive_cx", which merely begins alike.
  const Case Cases[] = {
      {"/home/p/.wine/drive_c/Games/WoT/WorldOfTanks.exe", "/home/p/replays/a b.wotreplay",
       "/home/p/.wine", "Z:\\home\\p\\replays\\a b.wotreplay"},
      {"/home/p/.wine/drive_c/Games/WoT/WorldOfTanks.exe",
       "/home/p/.wine/drive_c/Games/WoT/replays/r.wotreplay", "/home/p/.wine",
       "C:\\Games\\WoT\\replays\\r.wotreplay"},
      {"/home/p/wot/WorldOfTanks.exe", "/home/p/.wine/drive_c/r.wotreplay", "",
       "Z:\\home\\p\\.wine\\drive_c\\r.wotreplay"},
      {"/a/drive_c/b/drive_c/c.exe", "/a/drive_c/b/drive_c/r", "/a/drive_c/b", "C:\\r"},
      {"/p/drive_c/x.exe", "/p/drive_cx/r", "/p", "Z:\\p\\drive_cx\\r"},
      {"/p/drive_c/x.exe", "/p/drive_c/", "/p", "Z:\\p\\drive_c\\"},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Exe);
    std::optional<std::string> Prefix = WinePrefixOf(C.Exe);
    EXPECT_EQ(Prefix.value_or(""), C.Prefix);
    EXPECT_EQ(WindowsPathForWine(C.Replay, Prefix), C.Windows);
  }
}

TEST(QuoteParameter, DoublesInnerQuotes) {
  EXPECT_EQ(QuoteParameter("C:\\My Replays\\a b.wotreplay"), "\"C:\\My Replays\\a b.wotreplay\"");
  // The three inner quotes become six, and two more enclose the result.
  EXPECT_EQ(QuoteParameter("a\"b\"\""), "\"a\"\"b\"\"\"\"\"");
  EXPECT_EQ(QuoteParameter(""), "\"\"");
}

} // namespace
} // namespace zandrel
