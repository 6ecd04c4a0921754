/*
 * Checks the date matchers on hand-written cases, with "-" standing for no match. The quoted date
 * is looked for in two ways, by the search over the whole text and by BlockScanner fed in pieces,
 * and both must agree. The other two tests cover a date at the start of a file name and a row of
 * the form date=value.
 */
#include "text/patterns.h"

#include "replay/block_scanner.h"
#include "support/quoted_date.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

using namespace std::string_literals;

// The bars keep the fields apart, so a digit that slips from one field into the next shows up in
// the comparison.
std::string Joined(const std::optional<test::QuotedDateTime> &M) {
  if (!M)
    return "-";
  return std::string(M->Year) + "|" + std::string(M->Month) + "|" + std::string(M->Day) + "|" +
         std::string(M->Hour) + "|" + std::string(M->Minute) + "|" + std::string(M->Second);
}

// The whole-text reference and the streaming scan the run uses.
TEST(QuotedDateTime, TakesTheLeftmostQuotedDate) {
  struct Case {
    std::string Text;
    std::string Expected;
  };
  const Case Cases[] = {
      {R"("dateTime": "05.07.2012 22:53:52")", "2012|07|05|22|53|52"},
      {"\"05.07.2012 \t\r\n\f 22:53:52\"", "2012|07|05|22|53|52"},
      {R"("01.01.2001 01:01:01" "02.02.2002 02:02:02")", "2001|01|01|01|01|01"},
      {R"(""05.07.2012 22:53:52")", "2012|07|05|22|53|52"},
      {R"("5.07.2012 22:53:52")", "-"},
      {R"("05.07.2012 2:53:52")", "-"},
      {R"(05.07.2012 22:53:52)", "-"},
      {R"("05.07.2012 22:53:52)", "-"},
      {R"("05.07.2012T22:53:52")", "-"},
      {R"("05.07.201222:53:52")", "-"},
      {"\"05.07.2012\v22:53:52\"", "-"},
      {"\"05.07.2012\xa0"
       "22:53:52\"",
       "-"},
      {"\"05.07.2012\x85"
       "22:53:52\"",
       "-"},
      {R"("05-07-2012 22:53:52")", "-"},
      // A failed date does not hide the next one.
      {R"("05.07.2012 22:53" "06.07.2012 23:00:01")", "2012|07|06|23|00|01"},
      // Only the part before the first zero byte is searched.
      {"x\0\"05.07.2012 22:53:52\""s, "-"},
      {"\"05.07.2012 22:53:52\"\0"s, "2012|07|05|22|53|52"},
      {"", "-"},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Text);
    EXPECT_EQ(Joined(test::FindQuotedDateTime(C.Text)), C.Expected);
    if (C.Text.find('\0') != std::string::npos)
      continue; // the scan gets only the bytes before the zero
    BlockScanner Scanner;
    Scanner.Feed(C.Text);
    // The scanner reports the date down to the hour. The first 13 characters of
    // "2012|07|05|22|53|52" are "2012|07|05|22", and without the bars that is "2012070522".
    std::string Stamp = C.Expected == "-" ? "" : C.Expected.substr(0, 13);
    std::erase(Stamp, '|');
    EXPECT_EQ(Scanner.Stamp(), Stamp);
  }
}

TEST(QuotedDateTime, HugeInputsNeedNoDeepStack) {
  // 8 << 20 is 8 MiB. The one-digit hour makes this text fail only after the whole run of spaces,
  // where a matcher that recursed for each byte would exhaust the stack.
  std::string Spaces = "\"05.07.2012" + std::string(8 << 20, ' ') + "2:53:52\"";
  EXPECT_FALSE(test::FindQuotedDateTime(Spaces));
  // Each quote is a possible start of a date, so this input tests many failed starts in a row.
  std::string Quotes(8 << 20, '"');
  EXPECT_FALSE(test::FindQuotedDateTime(Quotes));
  std::string Late = std::string(8 << 20, 'x') + "\"05.07.2012 22:53:52\"";
  EXPECT_EQ(Joined(test::FindQuotedDateTime(Late)), "2012|07|05|22|53|52");
  // The same inputs through the streaming scan the run uses.
  for (const std::string *Text : {&Spaces, &Quotes, &Late}) {
    BlockScanner Scanner;
    // The run of spaces crosses many pieces, so the scanner must carry a half-read date from one
    // Feed to the next. In Late the x's fill exactly 2048 pieces, and the date arrives whole in
    // the last one.
    for (std::size_t At = 0; At < Text->size(); At += 4096)
      Scanner.Feed(std::string_view(*Text).substr(At, 4096));
    EXPECT_EQ(Scanner.Stamp(), Text == &Late ? "2012070522" : "");
  }
}

TEST(MatchLeadingDate, NeedsTheDateAtTheVeryStart) {
  struct Case {
    std::string Text;
    std::string Expected;
  };
  // The match needs eight digits, an underscore and two digits of the hour; what follows is free.
  // A folder in front of the name, even "./", prevents the match.
  const Case Cases[] = {
      {"20121228_2339_ussr-IS-3_36_fishing_bay.wotreplay", "2012122823"},
      {"20121228_23", "2012122823"},
      {"20121228_2", "-"},
      {"2012122_2339", "-"},
      {"201212281_23", "-"},
      {" 20121228_2339", "-"},
      {"C:\\20121228_2339.wotreplay", "-"},
      {"./20121228_2339.wotreplay", "-"},
      {"2012\n1228_23", "-"},
      {"", "-"},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Text);
    auto M = MatchLeadingDate(C.Text);
    std::string Got = M ? std::string(M->Year) + std::string(M->Month) + std::string(M->Day) +
                              std::string(M->Hour)
                        : "-";
    EXPECT_EQ(Got, C.Expected);
  }
}

TEST(MatchDateRow, ReadsKeyAndEverythingAfterTheFirstEquals) {
  struct Case {
    std::string Line;
    std::string Key;
    std::string Value;
  };
  // White space around the key is skipped, but the value is kept as it stands: " \t2012050312 \t=
  // a = b " gives " a = b ", with the second equals sign and the outer spaces. The value ends at a
  // zero byte, and a vertical tab is not accepted before the key.
  const Case Cases[] = {
      {"2012050312=g:\\Games\\WorldOfTanks.exe", "2012050312", "g:\\Games\\WorldOfTanks.exe"},
      {" \t2012050312 \t= a = b ", "2012050312", " a = b "},
      {"2012050312=", "2012050312", ""},
      {"\f\r2012050312\r=x", "2012050312", "x"},
      {"201205031=x", "-", ""},
      {"20120503123=x", "-", ""},
      {"2012050312 x=y", "-", ""},
      {"2012050312", "-", ""},
      {"\v2012050312=x", "-", ""},
      {"#2012050312=x", "-", ""},
      {"0.8.7=x", "-", ""},
      {"2012050312=a\0b"s, "2012050312", "a"},
      {"", "-", ""},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Line);
    auto M = MatchDateRow(C.Line);
    if (C.Key == "-") {
      EXPECT_FALSE(M);
      continue;
    }
    // M is dereferenced below, so a missing match has to end the test here.
    ASSERT_TRUE(M);
    EXPECT_EQ(std::string(M->Year) + std::string(M->Month) + std::string(M->Day) +
                  std::string(M->Hour),
              C.Key);
    EXPECT_EQ(M->Value, C.Value);
  }
}

} // namespace
} // namespace zandrel
