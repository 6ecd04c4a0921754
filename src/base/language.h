#pragma once

#include <string>
#include <string_view>

namespace zandrel {

// The language the program speaks to the player, by its place in the list
// of languages (texts::Catalogues): its own Russian, English for everyone
// who has no language of their own there, and the others after them.
enum class Language : unsigned char { Russian = 0, English = 1 };

// The language a name (the language part of a locale, "uk") is served in;
// English for a name we have no texts for.
Language LanguageNamed(std::string_view Name);

// The language by the POSIX variables' values (null when unset), as gettext
// chooses a catalogue: the first entry of LANGUAGE (a colon-separated list)
// we have texts for, unless the locale is C; else the locale, the first of
// LC_ALL, LC_MESSAGES and LANG that is set and not empty. A name's language
// is what precedes its "_", "." or "@" (see LanguageNamed). The C locale
// ("C", "POSIX", their codeset forms such as "C.UTF-8", or no name at all)
// is Russian, as the program always spoke. The names are judged as they
// are, whether that locale is installed or not.
Language LanguageFromEnvironment(const char *LanguageList, const char *LcAll,
                                 const char *LcMessages, const char *Lang);

// The language by a Windows language id (a LANGID, as
// GetUserDefaultUILanguage gives it), by its primary language; English for
// one we have no texts for.
Language LanguageFromLangId(unsigned LangId);

namespace platform {
// Whether the platform's narrow encoding is UTF-8 (elsewhere) or the
// system's ANSI code page (Windows). Set by the platform's locale service.
extern const bool NarrowTextIsUtf8;

// The user's language, decided once per process by the platform's locale
// service: from the variables above on POSIX, from the user's UI language
// on Windows.
Language UserLanguage();

// A text of UTF-8 as narrow text: unchanged on POSIX; on Windows in the
// ANSI code page, "?" for what it cannot spell (never a best fit). Exact
// tells whether it spells all of it.
std::string NarrowFromUtf8(std::string_view Utf8, bool &Exact);
// The other way: a narrow text in UTF-8.
std::string Utf8FromNarrow(std::string_view Narrow);
} // namespace platform

} // namespace zandrel
