/*
 * Maps a POSIX locale name or a Windows language id to Russian or English. The POSIX path first
 * finds the locale in force, because that decides whether the preference list counts at all.
 * Whichever name wins is then cut down to its language part and compared.
 */
#include "base/language.h"

namespace zandrel {
namespace {

std::string_view LanguageOfName(std::string_view Name) {
  return Name.substr(0, Name.find_first_of("_.@"));
}

bool IsCLocale(std::string_view Name) {
  return Name.empty() || LanguageOfName(Name) == "C" || LanguageOfName(Name) == "POSIX";
}

Language LanguageOfLocale(std::string_view Name) {
  if (IsCLocale(Name))
    return Language::Russian;
  for (std::string_view Ours : {"ru", "be", "uk", "kk"})
    if (LanguageOfName(Name) == Ours)
      return Language::Russian;
  return Language::English;
}

// Leading colons are skipped, so "::de:ru" gives "de"; a list of colons alone gives an empty entry
// and the locale decides.
std::string_view FirstEntry(std::string_view List) {
  while (!List.empty() && List.front() == ':')
    List.remove_prefix(1);
  return List.substr(0, List.find(':'));
}

} // namespace

Language LanguageFromEnvironment(const char *LanguageList, const char *LcAll,
                                 const char *LcMessages, const char *Lang) {
  std::string_view Locale;
  for (const char *Name : {LcAll, LcMessages, Lang})
    if (Name && *Name) {
      Locale = Name;
      break;
    }
  std::string_view Preferred = FirstEntry(LanguageList ? LanguageList : "");
  // gettext ignores LANGUAGE in the C locale.
  if (!Preferred.empty() && !IsCLocale(Locale))
    return LanguageOfLocale(Preferred);
  return LanguageOfLocale(Locale);
}

Language LanguageFromLangId(unsigned LangId) {
  // PRIMARYLANGID and the LANG_* values of the Windows headers.
  constexpr unsigned PrimaryMask = 0x3FF;
  constexpr unsigned Russian = 0x19, Ukrainian = 0x22, Belarusian = 0x23, Kazak = 0x3F;
  // The bits above the mask hold the sublanguage: 0x0819 and 0x0419 both reduce to 0x19.
  switch (LangId & PrimaryMask) {
  case Russian:
  case Ukrainian:
  case Belarusian:
  case Kazak:
    return Language::Russian;
  default:
    return Language::English;
  }
}

} // namespace zandrel
