/*
 * Turns UTF-8 into ASCII one character at a time. ASCII is copied, Russian letters are looked up
 * by their distance from U+0430, and the rest goes through a switch that falls back to "?".
 */
#include "base/ascii_text.h"

#include "base/utf8.h"

namespace zandrel {
namespace {

// The Latin spelling of а..я, in order (U+0430..U+044F).
constexpr std::string_view SmallLetters[32] = {
    "a", "b", "v", "g", "d", "e", "zh", "z",  "i",  "j",   "k", "l", "m", "n", "o",  "p",
    "r", "s", "t", "u", "f", "x", "c",  "ch", "sh", "shh", "",  "y", "",  "e", "yu", "ya"};

std::string_view Punctuation(char32_t Char) {
  switch (Char) {
  case 0x00A0: // no-break space
  case 0x202F: // narrow no-break space
    return " ";
  case 0x2010: // the dashes and the minus
  case 0x2011:
  case 0x2012:
  case 0x2013:
  case 0x2014:
  case 0x2212:
    return "-";
  case 0x00AB: // the quotes: guillemets and typographic
  case 0x00BB:
  case 0x201C:
  case 0x201D:
  case 0x201E:
    return "\"";
  case 0x2018:
  case 0x2019:
    return "'";
  case 0x2026:
    return "...";
  case 0x2116:
    return "No";
  default:
    return "?";
  }
}

} // namespace

std::string AsciiTransliteration(std::string_view Utf8) {
  std::string Ascii;
  for (std::size_t Pos = 0; Pos < Utf8.size();) {
    char32_t Char = NextUtf8Char(Utf8, Pos);
    if (Char < 0x80) {
      Ascii += static_cast<char>(Char);
      continue;
    }
    bool Capital = (Char >= 0x0410 && Char <= 0x042F) || Char == 0x0401;
    // Ё and ё lie outside the run of 32 letters, so both become е here. Other capitals sit 0x20
    // below their small letters: Ж, U+0416, becomes U+0436, index 6, "zh".
    char32_t Small = Char == 0x0401 || Char == 0x0451 ? 0x0435 : Capital ? Char + 0x20 : Char;
    // This check also keeps the table index within 0 to 31.
    if (Small < 0x0430 || Small > 0x044F) {
      Ascii += Punctuation(Char);
      continue;
    }
    std::string Latin(SmallLetters[Small - 0x0430]);
    // The hard and soft signs have an empty spelling, with no first letter to raise.
    if (Capital && !Latin.empty())
      Latin[0] = static_cast<char>(Latin[0] - 'a' + 'A');
    Ascii += Latin;
  }
  return Ascii;
}

} // namespace zandrel
