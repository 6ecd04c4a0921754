#pragma once

// The first quoted date of a whole text, by a plain search: the reference
// the program's streaming scan is held to, itself held to PCRE2.

#include <optional>
#include <string_view>

namespace zandrel::test {

// \"(\d\d)\.(\d\d)\.(\d\d\d\d)\s+(\d\d)\:(\d\d)\:(\d\d)\" under the rules of
// text/patterns.h: bytes up to the first zero, \d 0-9, \s tab, LF, FF, CR
// and space, the leftmost match.
struct QuotedDateTime {
  std::string_view Whole, Day, Month, Year, Hour, Minute, Second;
};
std::optional<QuotedDateTime> FindQuotedDateTime(std::string_view Text);

} // namespace zandrel::test
