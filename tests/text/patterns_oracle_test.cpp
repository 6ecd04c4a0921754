// Our matchers against PCRE2 running the same patterns, with \s spelled as
// the class of exactly the five white-space bytes our engine rules fix.

#include "text/patterns.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace zandrel {
namespace {

constexpr const char *QuotedDateTimePattern =
    R"re(\"(\d\d)\.(\d\d)\.(\d\d\d\d)[\t\n\f\r ]+(\d\d)\:(\d\d)\:(\d\d)\")re";
constexpr const char *LeadingDatePattern = R"re(^(\d\d\d\d)(\d\d)(\d\d)_(\d\d))re";
constexpr const char *DateRowPattern =
    R"re(^[\t\n\f\r ]*(\d\d\d\d)(\d\d)(\d\d)(\d\d)[\t\n\f\r ]*=(.*))re";

using Spans = std::vector<std::pair<std::ptrdiff_t, std::ptrdiff_t>>;

class Oracle {
public:
  explicit Oracle(const char *Pattern) {
    int Code = 0;
    PCRE2_SIZE Offset = 0;
    Compiled = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(Pattern), PCRE2_ZERO_TERMINATED,
                             PCRE2_DOTALL, &Code, &Offset, nullptr);
    Data = pcre2_match_data_create_from_pattern(Compiled, nullptr);
  }
  ~Oracle() {
    pcre2_match_data_free(Data);
    pcre2_code_free(Compiled);
  }
  // Group spans of the leftmost match in the text before its first zero.
  std::optional<Spans> Match(std::string_view Text) const {
    Text = Text.substr(0, Text.find('\0'));
    int Count = pcre2_match(Compiled, reinterpret_cast<PCRE2_SPTR>(Text.data()), Text.size(), 0,
                            0, Data, nullptr);
    if (Count < 0)
      return std::nullopt;
    PCRE2_SIZE *Vector = pcre2_get_ovector_pointer(Data);
    Spans Result;
    for (int I = 0; I < Count; ++I)
      Result.emplace_back(Vector[2 * I], Vector[2 * I + 1]);
    return Result;
  }

private:
  pcre2_code *Compiled;
  pcre2_match_data *Data;
};

Spans SpansOf(std::string_view Text, std::initializer_list<std::string_view> Groups) {
  Spans Result;
  for (std::string_view G : Groups)
    Result.emplace_back(G.data() - Text.data(), G.data() - Text.data() + G.size());
  return Result;
}

std::optional<Spans> Ours(int Which, std::string_view Text) {
  if (Which == 0) {
    if (auto M = FindQuotedDateTime(Text))
      return SpansOf(Text, {M->Whole, M->Day, M->Month, M->Year, M->Hour, M->Minute, M->Second});
  } else if (Which == 1) {
    if (auto M = MatchLeadingDate(Text))
      return SpansOf(Text, {M->Whole, M->Year, M->Month, M->Day, M->Hour});
  } else if (auto M = MatchDateRow(Text)) {
    return SpansOf(Text, {M->Whole, M->Year, M->Month, M->Day, M->Hour, M->Value});
  }
  return std::nullopt;
}

// Inputs near the patterns: pieces of matching texts, mutated and mixed
// with every byte class the rules single out.
std::string Generate(std::mt19937 &Random) {
  static const std::string_view Pieces[] = {
      "\"05.07.2012", " 22:53:52\"", "\"", "05", "2012", "2012050312", "20121228_23", "=", "_",
      ".", ":", " ", "\t", "\n", "\r", "\f", "\v", "\x85", "\xa0", std::string_view("\0", 1),
      "7", "x", "\"01.02.2003\t\r\n04:05:06\"", "=g:\\a.exe"};
  std::uniform_int_distribution<int> Count(0, 12);
  std::uniform_int_distribution<std::size_t> Pick(0, std::size(Pieces) - 1);
  std::uniform_int_distribution<int> Byte(0, 255);
  // Half the texts start where the anchored patterns can take hold.
  static const std::string_view Starts[] = {"", "2012050312", " \t2012050312", "20121228_23"};
  std::string Text(Starts[static_cast<std::size_t>(Byte(Random)) % std::size(Starts)]);
  for (int I = Count(Random); I > 0; --I) {
    Text += Pieces[Pick(Random)];
    if (Byte(Random) < 24 && !Text.empty())
      Text[static_cast<std::size_t>(Byte(Random)) % Text.size()] = static_cast<char>(Byte(Random));
  }
  return Text;
}

TEST(PatternsOracle, AgreeWithPcre2OnGeneratedInputs) {
  const Oracle Oracles[] = {Oracle(QuotedDateTimePattern), Oracle(LeadingDatePattern),
                            Oracle(DateRowPattern)};
  std::mt19937 Random(20261215);
  int Matches[3] = {};
  for (int I = 0; I < 200000; ++I) {
    std::string Text = Generate(Random);
    for (int Which = 0; Which < 3; ++Which) {
      auto Expected = Oracles[Which].Match(Text);
      ASSERT_EQ(Ours(Which, Text), Expected) << "pattern " << Which << " on \"" << Text << '"';
      Matches[Which] += Expected.has_value();
    }
  }
  // The generator must reach the matching side of every pattern.
  for (int Which = 0; Which < 3; ++Which)
    EXPECT_GT(Matches[Which], 1000) << "pattern " << Which;
}

} // namespace
} // namespace zandrel
