/*
 * Chooses a language by searching the name and id lists of texts::Catalogues. Locale names are cut
 * to their language part and Windows ids to their primary language, then both go through
 * FindLanguage. The index of the matching catalogue is cast straight to Language, so the enum's
 * values must follow the array's order.
 */
#include "base/language.h"

#include "base/languages.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace zandrel {
namespace {

std::string_view LanguageOfName(std::string_view Name) {
  return Name.substr(0, Name.find_first_of("_.@"));
}

bool IsCLocale(std::string_view Name) {
  return Name.empty() || LanguageOfName(Name) == "C" || LanguageOfName(Name) == "POSIX";
}

// An empty name or a zero id matches nothing, even if a catalogue's list holds one.
template <class Key, class Field>
std::optional<Language> FindLanguage(Key Wanted, Field texts::Catalogue::*Of) {
  for (std::size_t I = 0; I < std::size(texts::Catalogues); ++I)
    for (auto Each : texts::Catalogues[I]->*Of)
      if (Each == Wanted && Each != Key{})
        return static_cast<Language>(I);
  return std::nullopt;
}

} // namespace

Language LanguageNamed(std::string_view Name) {
  return FindLanguage(LanguageOfName(Name), &texts::Catalogue::Names).value_or(Language::English);
}

Language LanguageFromEnvironment(const char *LanguageList, const char *LcAll,
                                 const char *LcMessages, const char *Lang) {
  std::string_view Locale;
  for (const char *Name : {LcAll, LcMessages, Lang})
    if (Name && *Name) {
      Locale = Name;
      break;
    }
  if (IsCLocale(Locale))
    return Language::Russian;
  // gettext ignores LANGUAGE in the C locale, and tries its entries in turn
  // for one it has a catalogue for.
  std::string_view List = LanguageList ? LanguageList : "";
  // Tells a list of unknown names, which gives English whatever the locale, from one without
  // entries (":"), which leaves the choice to the locale.
  bool Listed = false;
  while (!List.empty()) {
    std::string_view Entry = List.substr(0, List.find(':'));
    // The last entry has no colon after it, so the count is capped: "uk:en" loses 3 characters,
    // then 2.
    List.remove_prefix(std::min(List.size(), Entry.size() + 1));
    Listed = Listed || !Entry.empty();
    if (auto Found = FindLanguage(LanguageOfName(Entry), &texts::Catalogue::Names))
      return *Found;
  }
  return Listed ? Language::English : LanguageNamed(Locale);
}

Language LanguageFromLangId(unsigned LangId) {
  // PRIMARYLANGID of the Windows headers.
  constexpr unsigned PrimaryMask = 0x3FF;
  return FindLanguage(static_cast<unsigned short>(LangId & PrimaryMask), &texts::Catalogue::LangIds)
      .value_or(Language::English);
}

} // namespace zandrel
