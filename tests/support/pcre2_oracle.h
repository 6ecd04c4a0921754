#pragma once

// PCRE2 running the program's three patterns, with \s spelled as the class
// of exactly the five white-space bytes our matchers' rules fix. An oracle
// for tests and fuzz targets.

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "support/quoted_date.h"
#include "text/patterns.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace zandrel::test {

constexpr const char *QuotedDateTimePattern =
    R"re(\"(\d\d)\.(\d\d)\.(\d\d\d\d)[\t\n\f\r ]+(\d\d)\:(\d\d)\:(\d\d)\")re";
constexpr const char *LeadingDatePattern = R"re(^(\d\d\d\d)(\d\d)(\d\d)_(\d\d))re";
constexpr const char *DateRowPattern =
    R"re(^[\t\n\f\r ]*(\d\d\d\d)(\d\d)(\d\d)(\d\d)[\t\n\f\r ]*=(.*))re";

using Spans = std::vector<std::pair<std::ptrdiff_t, std::ptrdiff_t>>;

class Oracle {
  Oracle(const Oracle &) = delete;
  Oracle &operator=(const Oracle &) = delete;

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
    int Count = pcre2_match(Compiled, reinterpret_cast<PCRE2_SPTR>(Text.data()), Text.size(), 0, 0,
                            Data, nullptr);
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

inline Spans SpansOf(std::string_view Text, std::initializer_list<std::string_view> Groups) {
  Spans Result;
  for (std::string_view G : Groups)
    Result.emplace_back(G.data() - Text.data(), G.data() - Text.data() + G.size());
  return Result;
}

// An anchored match: from the start of the text to the end of its last group.
inline std::string_view FromStart(std::string_view Text, std::string_view Last) {
  return Text.substr(0, static_cast<std::size_t>(Last.data() - Text.data()) + Last.size());
}

// Our matcher number Which (the order of the patterns above), as spans.
inline std::optional<Spans> OurSpans(int Which, std::string_view Text) {
  if (Which == 0) {
    if (auto M = FindQuotedDateTime(Text))
      return SpansOf(Text, {M->Whole, M->Day, M->Month, M->Year, M->Hour, M->Minute, M->Second});
  } else if (Which == 1) {
    if (auto M = MatchLeadingDate(Text))
      return SpansOf(Text, {FromStart(Text, M->Hour), M->Year, M->Month, M->Day, M->Hour});
  } else if (auto M = MatchDateRow(Text)) {
    return SpansOf(Text, {FromStart(Text, M->Value), M->Year, M->Month, M->Day, M->Hour, M->Value});
  }
  return std::nullopt;
}

} // namespace zandrel::test
