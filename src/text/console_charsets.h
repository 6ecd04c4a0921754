#pragma once

#include <string>
#include <string_view>

namespace zandrel {

struct ConsoleCharset;

// A charset a console other than UTF-8 may use, by the name the C library
// gives it (KOI8-R, ISO-8859-5, GB18030, ...): every charset of its locales
// and a few more with Cyrillic letters. nullptr when none is so named.
const ConsoleCharset *FindConsoleCharset(std::string_view Name);

// Windows-1251 text in that charset, as the C library's iconv converts it; a
// character the charset lacks shows as '?'.
std::string Cp1251ToCharset(std::string_view Text, const ConsoleCharset &Charset);

} // namespace zandrel
