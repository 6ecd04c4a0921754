/*
 * Converts text between UTF-8 and Windows-1251 one character at a time, by way of char32_t code
 * points. NextUtf8Char is the one decoder: the validity check, the conversion to Windows-1251 and
 * Cp1251Spells all loop over it and share only the position it advances. It reports a bad byte in
 * its return value, from NotUtf8 up, which matches no table entry, so Cp1251Byte gives -1 for it
 * without a separate test.
 */
#include "base/utf8.h"

namespace zandrel {
namespace {

// Windows-1251 bytes 0x80 to 0xBF; 0xC0 to 0xFF are U+0410 to U+044F.
constexpr char16_t HighHalf[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

bool IsContinuation(unsigned char Byte) { return (Byte & 0xC0) == 0x80; }

} // namespace

bool IsValidUtf8(std::string_view Text) {
  for (std::size_t Pos = 0; Pos < Text.size();)
    if (NextUtf8Char(Text, Pos) >= NotUtf8)
      return false;
  return true;
}

char32_t Cp1251Char(unsigned char Byte) {
  if (Byte < 0x80)
    return Byte;
  if (Byte >= 0xC0)
    return 0x0410 + (Byte - 0xC0);
  return HighHalf[Byte - 0x80];
}

int Cp1251Byte(char32_t Char) {
  if (Char < 0x80)
    return static_cast<int>(Char);
  if (Char >= 0x0410 && Char <= 0x044F)
    return static_cast<int>(Char - 0x0410 + 0xC0);
  // The index is the byte's offset from 0x80: U+20AC is entry 8, so it gives 0x88.
  for (int I = 0; I < 64; ++I)
    if (HighHalf[I] == Char)
      return 0x80 + I;
  return -1;
}

// Pos must be below Text.size() on entry, as the lead byte is read unchecked. Each call advances
// Pos by at least one, which is what ends the callers' loops.
char32_t NextUtf8Char(std::string_view Text, std::size_t &Pos) {
  unsigned char Lead = static_cast<unsigned char>(Text[Pos++]);
  if (Lead < 0x80)
    return Lead;
  std::size_t Length = Lead >= 0xC2 && Lead <= 0xDF   ? 2
                       : Lead >= 0xE0 && Lead <= 0xEF ? 3
                       : Lead >= 0xF0 && Lead <= 0xF4 ? 4
                                                      : 0;
  // Pos is already past the lead, so the subtraction cannot wrap. Failures leave Pos there, and
  // the bytes after the lead are decoded afresh: E2 82 41 gives two bad units, then 'A'.
  if (Length == 0 || Text.size() - Pos < Length - 1)
    return NotUtf8 + Lead;
  // The mask keeps the lead's payload bits, 0x0F for three bytes: E2 82 AC builds 0x2, 0x82, then
  // 0x20AC.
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

void AppendUtf8(std::string &Out, char32_t Char) {
  auto Byte = [&Out](char32_t Value) { Out += static_cast<char>(Value); };
  if (Char < 0x80) {
    Byte(Char);
  } else if (Char < 0x800) {
    Byte(0xC0 | Char >> 6);
    Byte(0x80 | (Char & 0x3F));
  } else if (Char < 0x10000) {
    Byte(0xE0 | Char >> 12);
    Byte(0x80 | (Char >> 6 & 0x3F));
    Byte(0x80 | (Char & 0x3F));
  } else {
    Byte(0xF0 | Char >> 18);
    Byte(0x80 | (Char >> 12 & 0x3F));
    Byte(0x80 | (Char >> 6 & 0x3F));
    Byte(0x80 | (Char & 0x3F));
  }
}

std::string Cp1251ToUtf8(std::string_view Text) {
  std::string Result;
  Result.reserve(Text.size());
  for (char Byte : Text)
    AppendUtf8(Result, Cp1251Char(static_cast<unsigned char>(Byte)));
  return Result;
}

std::string Utf8ToCp1251(std::string_view Text) {
  std::string Result;
  // Enough for the whole result, since each step consumes at least one byte and adds exactly one.
  Result.reserve(Text.size());
  for (std::size_t Pos = 0; Pos < Text.size();) {
    int Byte = Cp1251Byte(NextUtf8Char(Text, Pos));
    Result += Byte < 0 ? '?' : static_cast<char>(Byte);
  }
  return Result;
}

bool Cp1251Spells(std::string_view Text) {
  for (std::size_t Pos = 0; Pos < Text.size();)
    if (Cp1251Byte(NextUtf8Char(Text, Pos)) < 0)
      return false;
  return true;
}

// UTF-8 wins when both readings fit: the bytes D0 90 are kept as U+0410, not read as two
// Windows-1251 characters.
std::string Utf8OrCp1251ToUtf8(std::string_view Text) {
  return IsValidUtf8(Text) ? std::string(Text) : Cp1251ToUtf8(Text);
}

bool IsHexDigit(char C) {
  return (C >= '0' && C <= '9') || ((C | 0x20) >= 'a' && (C | 0x20) <= 'f');
}

std::optional<char32_t> HexNumber(std::string_view Digits) {
  // Eight digits fill 32 bits exactly, so Number cannot overflow.
  if (Digits.empty() || Digits.size() > 8)
    return std::nullopt;
  char32_t Number = 0;
  for (char C : Digits) {
    if (!IsHexDigit(C))
      return std::nullopt;
    Number = Number * 16 + static_cast<char32_t>(C <= '9' ? C - '0' : (C | 0x20) - 'a' + 10);
  }
  return Number;
}

} // namespace zandrel
