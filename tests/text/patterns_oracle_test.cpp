// Our matchers against PCRE2 running the same patterns.

#include "text/patterns.h"

#include "support/pcre2_oracle.h"
#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace zandrel {
namespace {

using test::DateRowPattern;
using test::LeadingDatePattern;
using test::Oracle;
using test::OurSpans;
using test::QuotedDateTimePattern;

// Inputs near the patterns: pieces of matching texts, mutated and mixed
// with every byte class the rules single out.
std::string Generate(std::mt19937 &Random) {
  // The zero byte needs its explicit length, since a view made from the bare literal would be
  // empty. \v, \x85 and \xa0 count as white space under some rules and not others, so they test
  // where two matchers could differ.
  static const std::string_view Pieces[] = {"\"05.07.2012",
                                            " 22:53:52\"",
                                            "\"",
                                            "05",
                                            "2012",
                                            "2012050312",
                                            "20121228_23",
                                            "=",
                                            "_",
                                            ".",
                                            ":",
                                            " ",
                                            "\t",
                                            "\n",
                                            "\r",
                                            "\f",
                                            "\v",
                                            "\x85",
                                            "\xa0",
                                            std::string_view("\0", 1),
                                            "7",
                                            "x",
                                            "\"01.02.2003\t\r\n04:05:06\"",
                                            "=g:\\a.exe"};
  // Both bounds of the distribution are included: a text gets 0 to 12 pieces, and the last index
  // must be the size less one.
  std::uniform_int_distribution<int> Count(0, 12);
  std::uniform_int_distribution<std::size_t> Pick(0, std::size(Pieces) - 1);
  std::uniform_int_distribution<int> Byte(0, 255);
  // Half the texts start where the anchored patterns can take hold.
  static const std::string_view Starts[] = {"", "2012050312", " \t2012050312", "20121228_23"};
  // Byte has 256 equally likely values and there are four starts, so the remainder picks each
  // start equally often.
  std::string Text(Starts[static_cast<std::size_t>(Byte(Random)) % std::size(Starts)]);
  for (int I = Count(Random); I > 0; --I) {
    Text += Pieces[Pick(Random)];
    // In 24 of 256 draws, about one in eleven, a byte anywhere in the text so far is overwritten,
    // so damage can reach earlier pieces and the start too. The right side of the assignment is
    // evaluated first, so the new byte is drawn before its position.
    if (Byte(Random) < 24 && !Text.empty())
      Text[static_cast<std::size_t>(Byte(Random)) % Text.size()] = static_cast<char>(Byte(Random));
  }
  return Text;
}

TEST(PatternsOracle, AgreeWithPcre2OnGeneratedInputs) {
  // The index in this array is also the number handed to OurSpans, so the order here must match
  // the order used there.
  const Oracle Oracles[] = {Oracle(QuotedDateTimePattern), Oracle(LeadingDatePattern),
                            Oracle(DateRowPattern)};
  // The fixed seed makes a failure repeatable with the same standard library. The distributions
  // may give other texts with another library.
  std::mt19937 Random(20261215);
  int Matches[3] = {};
  for (int I = 0; I < 200000; ++I) {
    std::string Text = Generate(Random);
    for (int Which = 0; Which < 3; ++Which) {
      auto Expected = Oracles[Which].Match(Text);
      // Two missing matches count as agreement, which is why the matches are counted as well.
      ASSERT_EQ(OurSpans(Which, Text), Expected) << "pattern " << Which << " on \"" << Text << '"';
      Matches[Which] += Expected.has_value();
    }
  }
  // The generator must reach the matching side of every pattern.
  for (int Which = 0; Which < 3; ++Which)
    EXPECT_GT(Matches[Which], 1000) << "pattern " << Which;
}

} // namespace
} // namespace zandrel
