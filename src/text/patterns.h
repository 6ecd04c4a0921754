#pragma once

// Matchers for the program's two anchored patterns; a replay's quoted date is
// found by the streaming scan of replay/block_scanner.h. Each gives exactly
// what a backtracking engine gives the pattern under these rules: the input
// is bytes, searched only up to its first zero byte; \d is 0-9; \s is tab,
// LF, FF, CR and space; '.' is any byte; '^' is the start of the input only;
// quantifiers are greedy; the leftmost match is reported. Each runs in time
// linear in the input, with no recursion.

#include <optional>
#include <string_view>

namespace zandrel {

// The engine's \d and \s.
inline bool IsDigit(char C) { return C >= '0' && C <= '9'; }
inline bool IsSpace(char C) { return C == '\t' || C == '\n' || C == '\f' || C == '\r' || C == ' '; }

// ^(\d\d\d\d)(\d\d)(\d\d)_(\d\d)
struct LeadingDate {
  std::string_view Year, Month, Day, Hour;
};
std::optional<LeadingDate> MatchLeadingDate(std::string_view Text);

// ^\s*(\d\d\d\d)(\d\d)(\d\d)(\d\d)\s*=(.*)
struct DateRow {
  std::string_view Year, Month, Day, Hour, Value;
};
std::optional<DateRow> MatchDateRow(std::string_view Line);

} // namespace zandrel
