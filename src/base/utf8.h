#pragma once

// UTF-8 and Windows-1251: the narrow encodings of the Linux program and of
// the Windows one, and the way between them.

#include <optional>
#include <string>
#include <string_view>

namespace zandrel {

// True when Text is well-formed UTF-8: no stray or missing continuation
// bytes, overlong forms, surrogates or code points above U+10FFFF.
bool IsValidUtf8(std::string_view Text);

// The UTF-8 byte-order mark, which Notepad writes at the start of a file.
inline constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";

// The character a Windows-1251 byte stands for. 0x98, which has none,
// stands for U+0098, as Windows and Wine take it, so that a name converted
// there and back is the same name.
char32_t Cp1251Char(unsigned char Byte);

// The Windows-1251 byte of a character; -1 when the code page lacks it.
int Cp1251Byte(char32_t Char);

// The next character of a UTF-8 text at Pos, which moves past it. A byte
// that does not start a well-formed character is one unit of its own,
// returned as NotUtf8 plus its value.
inline constexpr char32_t NotUtf8 = 0x110000;
char32_t NextUtf8Char(std::string_view Text, std::size_t &Pos);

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
