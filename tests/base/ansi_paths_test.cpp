/*
 * Checks how a path is made usable for code limited to the ANSI code page and a fixed length. The
 * tests cover the choice between a path and its short form, the order in which mixed long and
 * short spellings are offered, and the adding and removing of the extended-length prefix. Each
 * test runs a table of cases, and a scoped trace names the failing row.
 */
#include "base/ansi_paths.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace zandrel {
namespace {

TEST(ChooseAnsiPath, TheGivenPathThenItsShortFormThenTheReason) {
  using enum AnsiPathChoice;
  // Exactly at the limit, so Fits passes with Room 0 while one more character, as in TooLongExact,
  // does not. The flag in each form tells whether the code page spells it exactly; a '?' marks a
  // lost letter.
  const std::string Long(MaxAnsiPath, 'a');
  const AnsiForm Plain{"C:\\Users\\Ivan\\r.wotreplay", true};
  const AnsiForm Unspelt{"C:\\Users\\Jos?\\r.wotreplay", false};
  const AnsiForm ShortName{"C:\\Users\\JOS~1\\r.wotreplay", true};
  const AnsiForm Fits{Long, true};
  const AnsiForm TooLongExact{Long + "b", true};
  const AnsiForm TooLongUnspelt{Long + "?", false};
  struct Case {
    const char *Name;
    AnsiForm Given;
    std::optional<AnsiForm> ShortForm;
    bool Exists;
    std::size_t Room;
    AnsiPathChoice Choice;
  };
  // Room is added to the path's length: Fits is accepted with Room 0, but with Room 1 it is one
  // over the limit and the short form is taken. When both forms fail, a short form that is spelt
  // exactly gives TooLong, and one that is not gives NotInCodePage.
  const Case Cases[] = {
      {"spelt and short enough", Plain, std::nullopt, true, 0, Given},
      {"spelt, even if missing", Plain, std::nullopt, false, 0, Given},
      {"exactly the longest", Fits, std::nullopt, true, 0, Given},
      {"not in the code page", Unspelt, ShortName, true, 0, Short},
      {"one character too long", TooLongExact, ShortName, true, 0, Short},
      {"no room for the file name", Fits, ShortName, true, 1, Short},
      {"missing, so no short form", Unspelt, std::nullopt, false, 0, Absent},
      {"missing and long", TooLongExact, std::nullopt, false, 0, Absent},
      {"8.3 off: the short form is the long one", Unspelt, Unspelt, true, 0, NotInCodePage},
      {"no short form at all", Unspelt, std::nullopt, true, 0, NotInCodePage},
      {"8.3 off and long", TooLongUnspelt, TooLongUnspelt, true, 0, NotInCodePage},
      {"short form still too long", TooLongUnspelt, TooLongExact, true, 0, TooLong},
      {"long, 8.3 off", TooLongExact, TooLongExact, true, 0, TooLong},
      {"short form spelt but no room", Unspelt, Fits, true, 5, TooLong},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(ChooseAnsiPath(C.Given, C.ShortForm, C.Exists, C.Room, PathUse::Other), C.Choice);
    // A replay that lacks only letters is read from a copy; a path too long
    // even in its short form still is too long.
    EXPECT_EQ(ChooseAnsiPath(C.Given, C.ShortForm, C.Exists, C.Room, PathUse::Replay),
              C.Choice == NotInCodePage ? Copy : C.Choice);
  }
}

// Stands in for the code page check. The cast matters where wchar_t is signed, as a negative value
// would otherwise pass as ASCII.
bool Ascii(std::wstring_view Name) {
  for (wchar_t C : Name)
    if (static_cast<std::uint32_t>(C) > 0x7F)
      return false;
  return true;
}

TEST(ShortPathCandidates, LongNamesTheCodePageSpellsFirst) {
  struct Case {
    std::wstring Long, Short;
    std::vector<std::wstring> Candidates;
  };
  // Candidates run from the longest names to the shortest: only unspellable parts shortened, then
  // every folder shortened but the last name kept if it can be spelt, then the whole short form.
  // Repeats are kept, so three equal entries are expected when only the file name needs
  // shortening.
  const Case Cases[] = {
      // A replay keeps its extension when only a folder needs its short name.
      {L"C:\\Users\\Jos\u00e9\\My Replays\\r 1.wotreplay",
       L"C:\\Users\\JOS~1\\MYREPL~1\\R1~1.WOT",
       {L"C:\\Users\\JOS~1\\My Replays\\r 1.wotreplay",
        L"C:\\Users\\JOS~1\\MYREPL~1\\r 1.wotreplay", L"C:\\Users\\JOS~1\\MYREPL~1\\R1~1.WOT"}},
      {L"Z:\\a\\M\u00fcller \u4e2d\u6587.wotreplay",
       L"Z:\\a\\MLLER~1.WOT",
       {L"Z:\\a\\MLLER~1.WOT", L"Z:\\a\\MLLER~1.WOT", L"Z:\\a\\MLLER~1.WOT"}},
      {L"C:\\Temp\\\u0141\\",
       L"C:\\TEMP\\L~1\\",
       {L"C:\\Temp\\L~1\\", L"C:\\TEMP\\L~1\\", L"C:\\TEMP\\L~1\\"}},
      {L"\\\\server\\share\\\u00e9\\r.wotreplay",
       L"\\\\server\\share\\E~1\\R.WOT",
       {L"\\\\server\\share\\E~1\\r.wotreplay", L"\\\\server\\share\\E~1\\r.wotreplay",
        L"\\\\server\\share\\E~1\\R.WOT"}},
      // Names that do not pair up: the short form as it is.
      {L"C:\\a\\\u00e9", L"C:\\E~1", {L"C:\\E~1"}},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(testing::PrintToString(C.Long));
    EXPECT_EQ(ShortPathCandidates(C.Long, C.Short, Ascii), C.Candidates);
  }
}

TEST(ExtendedLengthPath, PrefixesDriveAndUncPathsAndBack) {
  struct Case {
    std::wstring Path, Extended;
  };
  const Case Cases[] = {
      {L"C:\\Games\\r.wotreplay", L"\\\\?\\C:\\Games\\r.wotreplay"},
      {L"Z:\\", L"\\\\?\\Z:\\"},
      {L"\\\\server\\share\\r.wotreplay", L"\\\\?\\UNC\\server\\share\\r.wotreplay"},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(testing::PrintToString(C.Path));
    EXPECT_EQ(ExtendedLengthPath(C.Path), C.Extended);
    // Applying either function to a path already in the wanted form must change nothing, so a
    // second prefix is never added.
    EXPECT_EQ(ExtendedLengthPath(C.Extended), C.Extended);
    EXPECT_EQ(WithoutExtendedPrefix(C.Extended), C.Path);
    EXPECT_EQ(WithoutExtendedPrefix(C.Path), C.Path);
  }
  // Paths with no ordinary form stay as they are, both ways.
  for (std::wstring Kept : {L"\\\\.\\COM1", L"\\\\?\\Volume{0b1e}\\r.wotreplay", L"\\\\?\\"}) {
    SCOPED_TRACE(testing::PrintToString(Kept));
    EXPECT_EQ(ExtendedLengthPath(Kept), Kept);
    EXPECT_EQ(WithoutExtendedPrefix(Kept), Kept);
  }
}

} // namespace
} // namespace zandrel
