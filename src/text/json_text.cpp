/*
 * Turns the raw bytes of a JSON string into one line of text, and gives a result for malformed
 * escapes too instead of reporting them. JsonStringText walks the bytes and passes each escape to
 * a helper that returns its character. Control characters are blanked after decoding, so an
 * escaped line break is caught like a raw one.
 */
#include "text/json_text.h"

#include "base/utf8.h"

#include <optional>

namespace zandrel {
namespace {

constexpr char32_t Replacement = 0xFFFD;

// The four hexadecimal digits at Pos, or nullopt.
std::optional<char32_t> HexUnit(std::string_view Raw, std::size_t Pos) {
  if (Pos + 4 > Raw.size())
    return std::nullopt;
  return HexNumber(Raw.substr(Pos, 4));
}

bool IsHighSurrogate(char32_t U) { return U >= 0xD800 && U <= 0xDBFF; }
bool IsLowSurrogate(char32_t U) { return U >= 0xDC00 && U <= 0xDFFF; }

// The character of the \u escape whose 'u' is at Pos; Pos moves past it.
char32_t UnicodeEscape(std::string_view Raw, std::size_t &Pos) {
  std::optional<char32_t> Unit = HexUnit(Raw, Pos + 1);
  if (!Unit) {
    ++Pos;
    return Replacement;
  }
  Pos += 5;
  if (IsLowSurrogate(*Unit))
    return Replacement;
  if (!IsHighSurrogate(*Unit))
    return *Unit;
  std::optional<char32_t> Low;
  if (Raw.substr(Pos, 2) == "\\u")
    Low = HexUnit(Raw, Pos + 2);
  // Pos still stands just after the first unit, so a following escape that is no low surrogate is
  // read again by itself.
  if (!Low || !IsLowSurrogate(*Low))
    return Replacement;
  Pos += 6;
  return 0x10000 + ((*Unit - 0xD800) << 10) + (*Low - 0xDC00);
}

char32_t SimpleEscape(char C) {
  switch (C) {
  case 'b':
    return '\b';
  case 'f':
    return '\f';
  case 'n':
    return '\n';
  case 'r':
    return '\r';
  case 't':
    return '\t';
  default:
    return static_cast<unsigned char>(C);
  }
}

bool IsControl(char32_t Char) { return Char < 0x20 || Char == 0x7F; }

} // namespace

std::string OneLineText(std::string_view Text) {
  std::string Shown(Text);
  for (char &C : Shown)
    if (IsControl(static_cast<unsigned char>(C)))
      C = ' ';
  return Shown;
}

std::string JsonStringText(std::string_view Raw) {
  std::string Text;
  for (std::size_t Pos = 0; Pos < Raw.size();) {
    char32_t Char;
    if (Raw[Pos] != '\\') {
      unsigned char Byte = static_cast<unsigned char>(Raw[Pos++]);
      // A byte of UTF-8 (or of whatever else) stays as it is.
      if (Byte >= 0x80) {
        Text += static_cast<char>(Byte);
        continue;
      }
      Char = Byte;
    } else if (Pos + 1 == Raw.size()) {
      break;
    } else if (Raw[++Pos] == 'u') {
      Char = UnicodeEscape(Raw, Pos);
    } else {
      Char = SimpleEscape(Raw[Pos++]);
    }
    if (IsControl(Char))
      Text += ' ';
    else
      AppendUtf8(Text, Char);
  }
  return Text;
}

} // namespace zandrel
