#pragma once

// UTF-8 and Windows-1251: the narrow encodings of the Linux program and of
// the Windows one, and the way between them.

#include "base/cp1251.h"

#include <optional>
#include <string>
#include <string_view>

namespace zandrel {

// True when Text is well-formed UTF-8: no stray or missing continuation
// bytes, overlong forms, surrogates or code points above U+10FFFF.
bool IsValidUtf8(std::string_view Text);

// The UTF-8 byte-order mark, which Notepad writes at the start of a file.
inline constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";

// Cp1251Char and Cp1251Byte (base/cp1251.h) go between a Windows-1251
// byte and its character. 0x98, which has none, stands for U+0098, as
// Windows and Wine take it, so that a name converted there and back is the
// same name.

// The next character of a UTF-8 text at Pos, which moves past it. A byte
// that does not start a well-formed character is one unit of its own,
// returned as NotUtf8 plus its value.
inline constexpr char32_t NotUtf8 = 0x110000;
constexpr char32_t NextUtf8Char(std::string_view Text, std::size_t &Pos) {
  auto IsContinuation = [](unsigned char Byte) { return (Byte & 0xC0) == 0x80; };
  unsigned char Lead = static_cast<unsigned char>(Text[Pos++]);
  if (Lead < 0x80)
    return Lead;
  std::size_t Length = Lead >= 0xC2 && Lead <= 0xDF   ? 2
                       : Lead >= 0xE0 && Lead <= 0xEF ? 3
                       : Lead >= 0xF0 && Lead <= 0xF4 ? 4
                                                      : 0;
  if (Length == 0 || Text.size() - Pos < Length - 1)
    return NotUtf8 + Lead;
  char32_t Char = Lead & (0x7F >> Length);
  for (std::size_t I = 0; I + 1 < Length; ++I) {
    unsigned char Next = static_cast<unsigned char>(Text[Pos + I]);
    if (!IsContinuation(Next))
      return NotUtf8 + Lead;
    Char = Char << 6 | (Next & 0x3F);
  }
  // Overlong three- and four-byte forms, surrogates and code points past
  // the last one; the two-byte overlong forms have leads 0xC0 and 0xC1.
  constexpr char32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (Char < Least[Length] || (Char >= 0xD800 && Char <= 0xDFFF) || Char > 0x10FFFF)
    return NotUtf8 + Lead;
  Pos += Length - 1;
  return Char;
}

// A character appended in UTF-8.
void AppendUtf8(std::string &Out, char32_t Char);

// Whether a byte is a hexadecimal digit, in either case.
bool IsHexDigit(char C);

// The number that hexadecimal digits write, as escapes such as \u00a0 give
// a character; nullopt for no digits, more than eight, or any other byte.
std::optional<char32_t> HexNumber(std::string_view Digits);

// Windows-1251 text in UTF-8.
std::string Cp1251ToUtf8(std::string_view Text);

// UTF-8 text in Windows-1251; a character the code page lacks, and each
// byte that is not UTF-8, becomes '?'.
std::string Utf8ToCp1251(std::string_view Text);

// True when Utf8ToCp1251 loses nothing of the text: it is UTF-8 and the
// code page has each of its characters.
bool Cp1251Spells(std::string_view Text);

// Text in UTF-8: unchanged when it is well-formed UTF-8, otherwise read as
// Windows-1251 (the Windows program's encoding) and converted.
std::string Utf8OrCp1251ToUtf8(std::string_view Text);

} // namespace zandrel
