/*
 * Checks the life of temporary replay copies through their names, without touching a disk. A name
 * is built from a time in seconds, a number and an extension. The same form is later parsed to
 * tell whether a copy is old enough, and a callback stands for creating the file.
 */
#include "base/replay_copies.h"

#include <gtest/gtest.h>

#include <vector>

namespace zandrel {
namespace {

TEST(ReplayCopyName, KeepsTheEditionsExtension) {
  // Only a final .mtreplay, in either case, is kept, and it is written in small letters. Anything
  // else, even no extension, becomes .wotreplay.
  struct Case {
    const char *Replay, *Name;
  } Cases[] = {
      {"/home/p/Łódź/r.wotreplay", "zandrel-1765800000-1.wotreplay"},
      {"C:\\Łódź\\r.mtreplay", "zandrel-1765800000-1.mtreplay"},
      {"C:\\Łódź\\R.MTREPLAY", "zandrel-1765800000-1.mtreplay"},
      {"C:\\Łódź\\r.mtreplay.bak", "zandrel-1765800000-1.wotreplay"},
      {"/home/p/replay", "zandrel-1765800000-1.wotreplay"},
      {"", "zandrel-1765800000-1.wotreplay"},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Replay);
    EXPECT_EQ(ReplayCopyName(1765800000, 1, ReplayCopyExtension(C.Replay)), C.Name);
  }
}

TEST(IsOldReplayCopy, OurNamesOverADayOld) {
  const std::int64_t Now = 1765800000;
  const std::int64_t Day = ReplayCopyLifetime;
  // Age is read from the name, and the limit is strict: exactly one lifetime is not old, one
  // second more is. A time in the future is not old either.
  struct Case {
    std::string Name;
    bool Old;
  } Cases[] = {
      {ReplayCopyName(Now - 2 * Day, 1, ".wotreplay"), true},
      {ReplayCopyName(Now - Day - 1, 17, ".mtreplay"), true},
      {ReplayCopyName(Now - Day, 1, ".wotreplay"), false},
      {ReplayCopyName(Now, 1, ".wotreplay"), false},
      {ReplayCopyName(Now + Day, 1, ".wotreplay"), false},
      {"zandrel-0-1.wotreplay", true},
      // Only the names we give: not the player's, not our other files.
      {"zandrel-100-1.WOTREPLAY", false},
      {"zandrel-100-1.wotreplay.txt", false},
      {"zandrel-100-1.wotreplay ", false},
      {"zandrel-100.wotreplay", false},
      {"zandrel-100-.wotreplay", false},
      {"zandrel--1.wotreplay", false},
      {"zandrel-1x0-1.wotreplay", false},
      {"zandrel-100-1-2.wotreplay", false},
      {"Zandrel-100-1.wotreplay", false},
      {"my zandrel-100-1.wotreplay", false},
      {"zandrel-100-1.zip", false},
      {"Zandrel.log.txt", false},
      {"WotReplayVersion.txt", false},
      {"20210414_1900_ussr-R04_T-34_05_prokhorovka.wotreplay", false},
      // Numbers too long for any time are no name of ours.
      {"zandrel-1234567890123456789-1.wotreplay", false},
      {"zandrel-100-1234567890.wotreplay", false},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(IsOldReplayCopy(C.Name, Now), C.Old);
  }
}

TEST(MakeReplayCopy, TriesTheNextNumberWhileANameIsTaken) {
  struct Case {
    const char *Name;
    // When the list runs out, further names count as taken. The empty list therefore drives the
    // search to MaxReplayCopyNumber, where it gives up.
    std::vector<NewEntry> Outcomes; // of the names tried in turn
    std::optional<std::string> Made;
    std::size_t Tried;
  } Cases[] = {
      {"the first name", {NewEntry::Made}, "zandrel-7-1.mtreplay", 1},
      {"two taken",
       {NewEntry::NameTaken, NewEntry::NameTaken, NewEntry::Made},
       "zandrel-7-3.mtreplay",
       3},
      {"a failure ends it", {NewEntry::NameTaken, NewEntry::Failed}, std::nullopt, 2},
      {"every number taken", {}, std::nullopt, MaxReplayCopyNumber},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Name);
    std::vector<std::string> Tried;
    std::optional<std::string> Made = MakeReplayCopy(7, ".mtreplay", [&](const std::string &Name) {
      Tried.push_back(Name);
      // Name has just been added, so the first call reads Outcomes[0].
      return Tried.size() <= C.Outcomes.size() ? C.Outcomes[Tried.size() - 1] : NewEntry::NameTaken;
    });
    EXPECT_EQ(Made, C.Made);
    // Must stop the test on a mismatch, since back() below needs at least one name.
    ASSERT_EQ(Tried.size(), C.Tried);
    // Numbers start at 1 and rise by one, so the last name tried carries the count of tries.
    EXPECT_EQ(Tried.back(), ReplayCopyName(7, static_cast<unsigned>(C.Tried), ".mtreplay"));
  }
}

} // namespace
} // namespace zandrel
