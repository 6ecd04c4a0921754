#include "support/quoted_date.h"

#include "text/patterns.h"

namespace zandrel::test {
namespace {

// The text from the quote at Start when it is a quoted date, else nothing.
// In Shape, 'd' stands for a digit and 's' for a white-space run.
std::optional<QuotedDateTime> QuotedDateAt(std::string_view Text, std::size_t Start) {
  constexpr std::string_view Shape = "\"dd.dd.dddds dd:dd:dd\"";
  std::size_t Pos = Start;
  for (char Want : Shape) {
    if (Want == ' ')
      continue;
    if (Want == 's') {
      std::size_t Run = Pos;
      while (Pos < Text.size() && IsSpace(Text[Pos]))
        ++Pos;
      if (Pos == Run)
        return std::nullopt;
      continue;
    }
    if (Pos == Text.size() || (Want == 'd' ? !IsDigit(Text[Pos]) : Text[Pos] != Want))
      return std::nullopt;
    ++Pos;
  }
  std::string_view Whole = Text.substr(Start, Pos - Start);
  std::string_view Time = Whole.substr(Whole.size() - 9);
  return QuotedDateTime{Whole,
                        Whole.substr(1, 2),
                        Whole.substr(4, 2),
                        Whole.substr(7, 4),
                        Time.substr(0, 2),
                        Time.substr(3, 2),
                        Time.substr(6, 2)};
}

} // namespace

std::optional<QuotedDateTime> FindQuotedDateTime(std::string_view Text) {
  Text = Text.substr(0, Text.find('\0'));
  for (std::size_t Start = Text.find('"'); Start != std::string_view::npos;
       Start = Text.find('"', Start + 1))
    if (auto Found = QuotedDateAt(Text, Start))
      return Found;
  return std::nullopt;
}

} // namespace zandrel::test
