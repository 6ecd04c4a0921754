#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zandrel {

struct ConsoleCharset;

// A charset a console other than UTF-8 may use, by the name the C library
// gives it (KOI8-R, ISO-8859-5, GB18030, ...): every charset of its locales
// and a few more with Cyrillic letters. nullptr when none is so named.
const ConsoleCharset *FindConsoleCharset(std::string_view Name);

// The charset for a console in the given environment (the values of LC_ALL,
// LC_CTYPE and LANG, each may be null). A UTF-8 console, nearly every one,
// is told from the locale's name, and UTF-8 also serves the C locale, whose
// ASCII cannot show Cyrillic. Otherwise CodesetOfLocale is asked (it loads
// the locale: costly, so only then) and its charset serves when we know it;
// UTF-8 when we do not.
const ConsoleCharset &ConsoleCharsetFor(const char *LcAll, const char *LcCtype, const char *Lang,
                                        const std::function<std::string()> &CodesetOfLocale);

// The look-alike a console shows for a Ukrainian letter its charset lacks
// (the Russian ones, KOI8-R, CP866 and others, lack some): i for і, г for ґ,
// е for є; the character itself for any other.
char32_t ConsoleStandIn(char32_t Char);

// Windows-1251 text in that charset, as the C library's iconv converts it; a
// character the charset lacks shows as its stand-in (ConsoleStandIn) when
// the charset has that, else as '?'.
std::string Cp1251ToCharset(std::string_view Text, const ConsoleCharset &Charset);

// UTF-8 text in that charset: a UTF-8 console gets the bytes unchanged;
// another one every character Windows-1251 has as Cp1251ToCharset converts
// it, and '?' for any other character and for each byte that is not UTF-8.
std::string Utf8ToCharset(std::string_view Text, const ConsoleCharset &Charset);

} // namespace zandrel
