#include "text/patterns.h"

namespace zandrel {
namespace {

std::string_view BeforeZero(std::string_view Text) { return Text.substr(0, Text.find('\0')); }

// Consumes Count digits at Pos; on success returns them and advances Pos.
std::optional<std::string_view> Digits(std::string_view Text, std::size_t &Pos, std::size_t Count) {
  if (Text.size() - Pos < Count)
    return std::nullopt;
  for (std::size_t I = 0; I < Count; ++I)
    if (!IsDigit(Text[Pos + I]))
      return std::nullopt;
  Pos += Count;
  return Text.substr(Pos - Count, Count);
}

bool Literal(std::string_view Text, std::size_t &Pos, char C) {
  if (Pos >= Text.size() || Text[Pos] != C)
    return false;
  ++Pos;
  return true;
}

// A greedy \s* or \s+ before a digit or a literal that is not white space:
// giving back white space can never let the rest match, so the maximal run
// is the only candidate.
std::size_t SkipSpaces(std::string_view Text, std::size_t &Pos) {
  std::size_t Start = Pos;
  while (Pos < Text.size() && IsSpace(Text[Pos]))
    ++Pos;
  return Pos - Start;
}

} // namespace

std::optional<LeadingDate> MatchLeadingDate(std::string_view Text) {
  Text = BeforeZero(Text);
  std::size_t Pos = 0;
  std::optional<std::string_view> Year, Month, Day, Hour;
  if (!(Year = Digits(Text, Pos, 4)) || !(Month = Digits(Text, Pos, 2)) ||
      !(Day = Digits(Text, Pos, 2)) || !Literal(Text, Pos, '_') || !(Hour = Digits(Text, Pos, 2)))
    return std::nullopt;
  return LeadingDate{*Year, *Month, *Day, *Hour};
}

std::optional<DateRow> MatchDateRow(std::string_view Line) {
  Line = BeforeZero(Line);
  std::size_t Pos = 0;
  SkipSpaces(Line, Pos);
  std::optional<std::string_view> Year, Month, Day, Hour;
  if (!(Year = Digits(Line, Pos, 4)) || !(Month = Digits(Line, Pos, 2)) ||
      !(Day = Digits(Line, Pos, 2)) || !(Hour = Digits(Line, Pos, 2)))
    return std::nullopt;
  SkipSpaces(Line, Pos);
  if (!Literal(Line, Pos, '='))
    return std::nullopt;
  return DateRow{*Year, *Month, *Day, *Hour, Line.substr(Pos)};
}

} // namespace zandrel
