#pragma once

#include <string>
#include <string_view>

namespace zandrel {

// A Latin capital letter in lower case; every other byte as it is.
constexpr char AsciiLower(char C) { return C >= 'A' && C <= 'Z' ? static_cast<char>(C + 32) : C; }

// The text with its Latin capitals in lower case.
std::string AsciiLowered(std::string_view Text);

// Equality ignoring the case of Latin letters alone, as the formats of
// other programs compare their keys and names.
bool EqualIgnoringAsciiCase(std::string_view A, std::string_view B);

// Whether Text ends with Tail, Latin letters in either case.
bool EndsWithIgnoringAsciiCase(std::string_view Text, std::string_view Tail);

// Equality of two Windows-1251 texts ignoring letter case: Latin letters
// and every Cyrillic letter of the code page fold to their lower case.
bool EqualIgnoringCase1251(std::string_view A, std::string_view B);

// Whether Text holds Part, by the same folding.
bool ContainsIgnoringCase1251(std::string_view Text, std::string_view Part);

// Equality of two UTF-8 texts ignoring the case of the same letters: Latin
// and every Cyrillic letter Windows-1251 has. A byte that is not UTF-8
// equals only the same byte.
bool EqualIgnoringCaseUtf8(std::string_view A, std::string_view B);

} // namespace zandrel
