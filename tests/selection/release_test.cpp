/*
 * Checks how version names are split, ordered and matched to a release. SplitVersion cuts a name
 * into its leading numbers and the text after them, CompareVersions orders two names by those
 * parts, and SameRelease asks whether two names belong to one release. The tests work on literal
 * names and share no state.
 */
#include "selection/release.h"

#include <gtest/gtest.h>

#include <string>

namespace zandrel {
namespace {

TEST(SameRelease, ThreePartsFromOneZeroOnFourBefore) {
  struct Case {
    std::string A, B;
    bool Same;
  };
  const Case Cases[] = {
      // Hotfixes of one release.
      {"1.14.0.3", "1.14.0.0", true},
      {"1.14.0.3", "1.14.0", true},
      {"1.14.0.3", "1.14.1.0", false},
      {"1.14.0", "1.15.0", false},
      {"2.0.0.0", "2.0.0.1", true},
      {"1.0.0", "1.0.0.1", true},
      {"1.0.0", "1.0.1", false},
      {"10.1.2.3", "10.1.2.99", true},
      // Before 1.0 the release has four parts; a missing part is 0.
      {"0.9.15", "0.9.15.0.1", true},
      {"0.9.15.0", "0.9.15.0.1", true},
      {"0.9.15.1.1", "0.9.15", false},
      {"0.9.15.1.1", "0.9.15.1", true},
      {"0.9.15.1", "0.9.15.1.1", true},
      {"0.9.14", "0.9.15", false},
      {"0.8.7", "0.8.7.0.1", true},
      {"0.8.7", "0.8.7.1", false},
      {"0.9.19.0.2", "0.9.19.0.1", true},
      // Numbers compare as numbers.
      {"1.014.0.1", "1.14.0", true},
      {"0.9.1", "0.9.10", false},
      // The text after the numbers must be equal, ignoring case.
      {"0.9.14 Common Test", "0.9.14.0.1 Common Test", true},
      {"0.9.14 Common Test", "0.9.14 common test", true},
      {"0.9.14 Common Test", "0.9.14", false},
      {"0.9.14", "0.9.14 Common Test", false},
      {"0.9.14 ", "0.9.14", false},
      {"1.14.0.", "1.14.0", false},
      {"1.37.0.0", "1.37.0.0x", false},
      // A text without numbers is of no release.
      {"", "", false},
      {"Common Test", "Common Test", false},
      {"v.1.14.0", "1.14.0", false},
      {" 1.14.0", "1.14.0", false},
      // A supertest's name does not start with its numbers; a date row's
      // name is one number.
      {"ST 0.9.15.1", "ST 0.9.15.1", false},
      {"ST 0.9.15.1", "ST 0.9.15.2", false},
      {"2012050312", "1.0", false},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.A + " / " + C.B);
    // Asked in both orders, because the answer must not depend on which name comes first.
    EXPECT_EQ(SameRelease(C.A, C.B), C.Same);
    EXPECT_EQ(SameRelease(C.B, C.A), C.Same);
  }
}

TEST(CompareVersions, PartByPartAsNumbersThenTheText) {
  // Must stay strictly ascending: two equal spellings such as 1.2 and 1.2.0 would fail the loop
  // below. The last entry is too large for 64 bits and still has to sort above 2.0.0.0.
  const std::string Ascending[] = {"",
                                   "0.7.1.1",
                                   "0.8.7",
                                   "0.9.1",
                                   "0.9.9",
                                   "0.9.10",
                                   "0.9.14",
                                   "0.9.14 Common Test",
                                   "0.9.15.0.1",
                                   "0.9.15.1",
                                   "0.9.15.1.1",
                                   "1.0.0",
                                   "1.0.0.1",
                                   "1.2.0",
                                   "1.9.1.1",
                                   "1.10.0.0",
                                   "1.30.0.0",
                                   "2.0.0.0",
                                   "99999999999999999999999.1"};
  // Pairs each entry with itself and, in both orders, with the others, so the result must be
  // exactly -1, 0 or 1 and change sign when the arguments swap.
  for (std::size_t I = 0; I < std::size(Ascending); ++I)
    for (std::size_t J = 0; J < std::size(Ascending); ++J) {
      SCOPED_TRACE(Ascending[I] + " / " + Ascending[J]);
      EXPECT_EQ(CompareVersions(Ascending[I], Ascending[J]), I < J ? -1 : I > J ? 1 : 0);
    }
  // A missing part counts as 0 and leading zeros do not count.
  EXPECT_EQ(CompareVersions("1.2", "1.2.0.0"), 0);
  EXPECT_EQ(CompareVersions("1.02.0", "1.2"), 0);
  // A fifth number counts too: the first name is padded to 1.2.0.0.0, which is less than
  // 1.2.0.0.1.
  EXPECT_EQ(CompareVersions("1.2.0.0", "1.2.0.0.1"), -1);
}

TEST(SplitVersion, NumbersThenTheRest) {
  // No digit follows the dot after 14, so that dot opens the rest instead of being dropped.
  VersionParts Parts = SplitVersion("0.9.14.x Common Test");
  EXPECT_EQ(Parts.Numbers, (std::vector<std::uint64_t>{0, 9, 14}));
  EXPECT_EQ(Parts.Rest, ".x Common Test");
  Parts = SplitVersion("1.30.0.0");
  EXPECT_EQ(Parts.Numbers, (std::vector<std::uint64_t>{1, 30, 0, 0}));
  EXPECT_EQ(Parts.Rest, "");
  EXPECT_TRUE(SplitVersion("#1").Numbers.empty());
  // Ten times 2 to the 64th: wrapping around would give 0, so the number has to stop at the
  // largest value.
  EXPECT_EQ(SplitVersion("184467440737095516160").Numbers, std::vector<std::uint64_t>{UINT64_MAX});
}

} // namespace
} // namespace zandrel
