#include "wine/reg_file.h"

#include "base/case_fold.h"
#include "base/utf8.h"

#include <algorithm>

namespace zandrel {
namespace {

// A quoted registry string from its opening quote at Pos, unescaped; Pos
// moves past its closing quote. nullopt when it does not end on the line.
std::optional<std::string> RegistryString(std::string_view Line, std::size_t &Pos) {
  std::string Value;
  for (++Pos; Pos < Line.size(); ++Pos) {
    char C = Line[Pos];
    if (C == '"') {
      ++Pos;
      return Value;
    }
    if (C != '\\' || Pos + 1 == Line.size()) {
      Value += C;
      continue;
    }
    C = Line[++Pos];
    if (C != 'x') {
      Value += C == 'n' ? '\n' : C == 'r' ? '\r' : C == 't' ? '\t' : C == '0' ? '\0' : C;
      continue;
    }
    // \x and up to four hex digits: a UTF-16 unit.
    std::size_t Digits = 0;
    while (Digits < 4 && Pos + 1 + Digits < Line.size() && IsHexDigit(Line[Pos + 1 + Digits]))
      ++Digits;
    AppendUtf8(Value, HexNumber(Line.substr(Pos + 1, Digits)).value_or(U'x'));
    Pos += Digits;
  }
  return std::nullopt;
}

} // namespace

std::string_view NextRegLine(std::string_view &Text) {
  std::size_t End = std::min(Text.find('\n'), Text.size());
  std::string_view Line = Text.substr(0, End);
  Text.remove_prefix(std::min(End + 1, Text.size()));
  if (!Line.empty() && Line.back() == '\r')
    Line.remove_suffix(1);
  return Line;
}

std::optional<std::string_view> RegKeyOf(std::string_view Line) {
  std::size_t Close = Line.find(']');
  if (!Line.starts_with('[') || Close == std::string_view::npos)
    return std::nullopt;
  return Line.substr(1, Close - 1);
}

std::optional<std::string> RegStringValue(std::string_view Line, std::string_view Name) {
  if (!Line.starts_with('"'))
    return std::nullopt;
  std::size_t Pos = 0;
  std::optional<std::string> Key = RegistryString(Line, Pos);
  if (!Key || !EqualIgnoringCaseUtf8(*Key, Name) || Line.substr(Pos, 1) != "=")
    return std::nullopt;
  std::string_view Rest = Line.substr(Pos + 1);
  if (Rest.starts_with("str(2):"))
    Rest.remove_prefix(7);
  std::size_t At = 0;
  return Rest.starts_with('"') ? RegistryString(Rest, At) : std::nullopt;
}

} // namespace zandrel
