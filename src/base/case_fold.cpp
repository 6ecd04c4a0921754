/*
 * Compares and searches text without regard to letter case, independently of the system's locale.
 * Latin-only comparisons fold by arithmetic, Windows-1251 ones through a 256-byte table built at
 * compile time, and UTF-8 ones by decoded character.
 */
#include "base/case_fold.h"

#include "base/utf8.h"

#include <array>

namespace zandrel {
namespace {

// Starts with every byte mapped to itself, then overwrites the capitals, so digits, signs and
// small letters stay as they are.
constexpr std::array<unsigned char, 256> MakeLowerTable() {
  std::array<unsigned char, 256> Lower{};
  for (unsigned I = 0; I < 256; ++I)
    Lower[I] = static_cast<unsigned char>(I);
  for (unsigned I = 'A'; I <= 'Z'; ++I)
    Lower[I] = static_cast<unsigned char>(I + 32);
  // А to Я: 0xC6 (Ж) becomes 0xE6 (ж).
  for (unsigned I = 0xC0; I <= 0xDF; ++I)
    Lower[I] = static_cast<unsigned char>(I + 32);
  // Upper and lower case pairs outside the Russian block of Windows-1251:
  // Ђ Ѓ Љ Њ Ќ Ћ Џ Ў Ј Ґ Ё Є Ї І Ѕ.
  constexpr unsigned char Pairs[][2] = {{0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C},
                                        {0x8D, 0x9D}, {0x8E, 0x9E}, {0x8F, 0x9F}, {0xA1, 0xA2},
                                        {0xA3, 0xBC}, {0xA5, 0xB4}, {0xA8, 0xB8}, {0xAA, 0xBA},
                                        {0xAF, 0xBF}, {0xB2, 0xB3}, {0xBD, 0xBE}};
  for (const auto &Pair : Pairs)
    Lower[Pair[0]] = Pair[1];
  return Lower;
}

constexpr std::array<unsigned char, 256> Lower = MakeLowerTable();

// Small letters lie 0x20 above the capitals in А to Я but 0x50 above in the block before it: Ё,
// U+0401, becomes U+0451.
char32_t LowerChar(char32_t Char) {
  if ((Char >= 'A' && Char <= 'Z') || (Char >= 0x0410 && Char <= 0x042F))
    return Char + 0x20;
  // Ѐ to Џ, then Ґ.
  if (Char >= 0x0400 && Char <= 0x040F)
    return Char + 0x50;
  return Char == 0x0490 ? 0x0491 : Char;
}

} // namespace

std::string AsciiLowered(std::string_view Text) {
  std::string Lowered(Text);
  for (char &C : Lowered)
    C = AsciiLower(C);
  return Lowered;
}

bool EqualIgnoringAsciiCase(std::string_view A, std::string_view B) {
  if (A.size() != B.size())
    return false;
  for (std::size_t I = 0; I < A.size(); ++I)
    if (AsciiLower(A[I]) != AsciiLower(B[I]))
      return false;
  return true;
}

bool EndsWithIgnoringAsciiCase(std::string_view Text, std::string_view Tail) {
  // The size test comes first because the subtraction would wrap for a Tail longer than Text.
  return Text.size() >= Tail.size() &&
         EqualIgnoringAsciiCase(Text.substr(Text.size() - Tail.size()), Tail);
}

bool EqualIgnoringCase1251(std::string_view A, std::string_view B) {
  if (A.size() != B.size())
    return false;
  // The casts matter where char is signed: a Cyrillic byte would otherwise be a negative index.
  for (std::size_t I = 0; I < A.size(); ++I)
    if (Lower[static_cast<unsigned char>(A[I])] != Lower[static_cast<unsigned char>(B[I])])
      return false;
  return true;
}

bool ContainsIgnoringCase1251(std::string_view Text, std::string_view Part) {
  // Adding to I, rather than subtracting the sizes, keeps a Part longer than Text from wrapping.
  // An empty Part is found at once, even in an empty Text.
  for (std::size_t I = 0; I + Part.size() <= Text.size(); ++I)
    if (EqualIgnoringCase1251(Text.substr(I, Part.size()), Part))
      return true;
  return false;
}

bool EqualIgnoringCaseUtf8(std::string_view A, std::string_view B) {
  std::size_t PosA = 0, PosB = 0;
  while (PosA < A.size() && PosB < B.size())
    if (LowerChar(NextUtf8Char(A, PosA)) != LowerChar(NextUtf8Char(B, PosB)))
      return false;
  // The loop stops at the end of the shorter text, so without this test a text would equal its own
  // beginning.
  return PosA == A.size() && PosB == B.size();
}

} // namespace zandrel
