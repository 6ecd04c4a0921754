#pragma once

#include <string_view>

namespace zandrel {

// The language the program speaks to the player: its own Russian, or
// English for everyone else.
enum class Language { Russian, English };

// The language by the POSIX variables' values (null when unset), as gettext
// chooses a catalogue: the first non-empty entry of LANGUAGE (a
// colon-separated list), unless the locale is C; else the locale, the first
// of LC_ALL, LC_MESSAGES and LANG that is set and not empty. A name's
// language is what precedes its "_", "." or "@". Russian, Belarusian,
// Ukrainian and Kazakh ("ru", "be", "uk", "kk") are Russian, and so is the
// C locale ("C", "POSIX", their codeset forms such as "C.UTF-8", or no name
// at all), as the program always spoke; every other language is English.
// The names are judged as they are, whether that locale is installed or not.
Language LanguageFromEnvironment(const char *LanguageList, const char *LcAll,
                                 const char *LcMessages, const char *Lang);

// The language by a Windows language id (a LANGID, as
// GetUserDefaultUILanguage gives it): Russian for the primary languages
// Russian, Belarusian, Ukrainian and Kazakh, English for every other.
Language LanguageFromLangId(unsigned LangId);

namespace platform {
// The user's language, decided once per process by the platform's locale
// service: from the variables above on POSIX, from the user's UI language
// on Windows.
Language UserLanguage();
} // namespace platform

} // namespace zandrel
