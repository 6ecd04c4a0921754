#pragma once

#include <string_view>

namespace zandrel {

// The locale name the C library takes the character type from: the first of
// LC_ALL, LC_CTYPE and LANG that is set and not empty ("" when none is).
std::string_view CtypeLocaleName(const char *LcAll, const char *LcCtype, const char *Lang);

// Whether the console of a locale by this name gets UTF-8 from us without
// loading the locale: its codeset reads UTF-8 in any of the spellings the
// C library accepts, or it is the C locale, whose ASCII cannot show
// Cyrillic. Other names need the locale's own data to tell.
bool NamesUtf8Console(std::string_view Name);

} // namespace zandrel
