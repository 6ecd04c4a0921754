/*
 * Converts text between UTF-8 and Windows-1251, checks whether a text survives the conversion, and
 * reads hexadecimal numbers. Reading UTF-8 goes through NextUtf8Char, which moves the position by
 * at least one byte even on malformed input, so the loops here end and need no increment of their
 * own. Writing UTF-8 goes through AppendUtf8. The functions share no state, and an empty text is
 * valid, spellable and converts to an empty text.
 */
#include "base/utf8.h"

namespace zandrel {
bool IsValidUtf8(std::string_view Text) {
  // NextUtf8Char moves Pos itself. Values from NotUtf8 up lie above the last code point, U+10FFFF,
  // so one comparison separates malformed bytes from characters.
  for (std::size_t Pos = 0; Pos < Text.size();)
    if (NextUtf8Char(Text, Pos) >= NotUtf8)
      return false;
  return true;
}

// Picks the shortest form by the size of Char and does not check that it is a code point, so that
// is for the caller to ensure.
void AppendUtf8(std::string &Out, char32_t Char) {
  auto Byte = [&Out](char32_t Value) { Out += static_cast<char>(Value); };
  if (Char < 0x80) {
    Byte(Char);
  } else if (Char < 0x800) {
    // The shift binds tighter than the bitwise or. For U+0416 the lead is 0xC0 | 0x10 = 0xD0 and
    // the next byte 0x80 | 0x16 = 0x96.
    Byte(0xC0 | Char >> 6);
    Byte(0x80 | (Char & 0x3F));
  } else if (Char < 0x10000) {
    // U+20AC gives 0xE2 0x82 0xAC: four bits in the lead, then six in each continuation byte.
    Byte(0xE0 | Char >> 12);
    Byte(0x80 | (Char >> 6 & 0x3F));
    Byte(0x80 | (Char & 0x3F));
  } else {
    // U+1F600 gives 0xF0 0x9F 0x98 0x80: the top three bits are zero here, and the rest follow in
    // groups of six.
    Byte(0xF0 | Char >> 18);
    Byte(0x80 | (Char >> 12 & 0x3F));
    Byte(0x80 | (Char >> 6 & 0x3F));
    Byte(0x80 | (Char & 0x3F));
  }
}

std::string Cp1251ToUtf8(std::string_view Text) {
  std::string Result;
  // Only a starting size: a Cyrillic letter is one byte in Windows-1251 and two in UTF-8, so the
  // result may grow past it.
  Result.reserve(Text.size());
  // The cast to unsigned char matters where char is signed: byte 0xC6 would otherwise reach
  // Cp1251Char as a negative number.
  for (char Byte : Text)
    AppendUtf8(Result, Cp1251Char(static_cast<unsigned char>(Byte)));
  return Result;
}

std::string Utf8ToCp1251(std::string_view Text) {
  std::string Result;
  // Enough for the whole result, since each step reads at least one byte and writes exactly one.
  Result.reserve(Text.size());
  for (std::size_t Pos = 0; Pos < Text.size();) {
    int Byte = Cp1251Byte(NextUtf8Char(Text, Pos));
    Result += Byte < 0 ? '?' : static_cast<char>(Byte);
  }
  return Result;
}

// To be asked before converting: afterwards a '?' put in for a lost character looks the same as
// one that was in the text.
bool Cp1251Spells(std::string_view Text) {
  for (std::size_t Pos = 0; Pos < Text.size();)
    if (Cp1251Byte(NextUtf8Char(Text, Pos)) < 0)
      return false;
  return true;
}

std::string Utf8OrCp1251ToUtf8(std::string_view Text) {
  // The check for UTF-8 has to come first, because any byte string can be read as Windows-1251.
  // Bytes that fit both are taken as UTF-8: 0xD0 0x96 stays the one letter U+0416. Plain ASCII is
  // the same either way.
  return IsValidUtf8(Text) ? std::string(Text) : Cp1251ToUtf8(Text);
}

bool IsHexDigit(char C) {
  // Setting bit 0x20 turns 'A' to 'F' into 'a' to 'f', and no other characters fall into that
  // range by it.
  return (C >= '0' && C <= '9') || ((C | 0x20) >= 'a' && (C | 0x20) <= 'f');
}

std::optional<char32_t> HexNumber(std::string_view Digits) {
  // Eight digits fill the 32 bits of char32_t exactly, so the sum below cannot overflow. Leading
  // zeros count as digits too.
  if (Digits.empty() || Digits.size() > 8)
    return std::nullopt;
  char32_t Number = 0;
  for (char C : Digits) {
    if (!IsHexDigit(C))
      return std::nullopt;
    // After the check above, only '0' to '9' are at or below '9', so the comparison is enough to
    // tell digits from letters. "a0" goes 10, then 10 * 16 + 0 = 160, which is U+00A0.
    Number = Number * 16 + static_cast<char32_t>(C <= '9' ? C - '0' : (C | 0x20) - 'a' + 10);
  }
  // The number is not checked to be a code point: "ffffffff" is returned as it is.
  return Number;
}

} // namespace zandrel
