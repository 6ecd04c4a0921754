#include "base/language.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

constexpr Language Ru = Language::Russian;
constexpr Language En = Language::English;
const Language Uk = LanguageNamed("uk");

TEST(LanguageFromEnvironment, AsGettextChoosesByTheVariables) {
  struct Case {
    const char *Language, *LcAll, *LcMessages, *Lang;
    zandrel::Language Expected;
  } Cases[] = {
      // No variable, or only empty ones: the C locale.
      {nullptr, nullptr, nullptr, nullptr, Ru},
      {"", "", "", "", Ru},
      // The locale's language, whether that locale is installed or not.
      {nullptr, nullptr, nullptr, "ru_RU.UTF-8", Ru},
      {nullptr, nullptr, nullptr, "ru", Ru},
      {nullptr, nullptr, nullptr, "ru_UA.KOI8-U@euro", Ru},
      {nullptr, nullptr, nullptr, "be_BY.UTF-8", Ru},
      {nullptr, nullptr, nullptr, "uk_UA", Uk},
      {nullptr, nullptr, nullptr, "uk_UA.UTF-8", Uk},
      {nullptr, nullptr, nullptr, "ru_UA.UTF-8", Ru},
      {nullptr, nullptr, nullptr, "kk_KZ.UTF-8", Ru},
      {nullptr, nullptr, nullptr, "en_US.UTF-8", En},
      {nullptr, nullptr, nullptr, "de_DE", En},
      {nullptr, nullptr, nullptr, "xx_NOWHERE.KOI8-R", En},
      {nullptr, nullptr, nullptr, "rus", En},
      {nullptr, nullptr, nullptr, "kok_IN", En},
      {nullptr, nullptr, nullptr, "C", Ru},
      {nullptr, nullptr, nullptr, "POSIX", Ru},
      {nullptr, nullptr, nullptr, "C.UTF-8", Ru},
      // LC_ALL, then LC_MESSAGES, then LANG; an empty one does not count.
      {nullptr, "en_US.UTF-8", "ru_RU.UTF-8", "ru_RU.UTF-8", En},
      {nullptr, "C", "en_US.UTF-8", "en_US.UTF-8", Ru},
      {nullptr, "", "en_GB.UTF-8", "ru_RU.UTF-8", En},
      {nullptr, nullptr, "ru_RU.UTF-8", "en_US.UTF-8", Ru},
      {nullptr, nullptr, "", "en_US.UTF-8", En},
      // LANGUAGE's first entry we have texts for outweighs them all, unless
      // the locale is C; one with none of ours gives English.
      {"de:ru", "ru_RU.UTF-8", nullptr, nullptr, Ru},
      {"de:fr", "ru_RU.UTF-8", nullptr, nullptr, En},
      {"de:en_GB:ru", nullptr, nullptr, "ru_RU.UTF-8", En},
      {"ru:en", nullptr, nullptr, "en_US.UTF-8", Ru},
      {"uk", nullptr, "de_DE.UTF-8", nullptr, Uk},
      {"de:uk:ru", nullptr, nullptr, "ru_RU.UTF-8", Uk},
      {"be:uk", nullptr, nullptr, "uk_UA.UTF-8", Ru},
      {"en_GB", nullptr, nullptr, "ru_RU.UTF-8", En},
      {":en:ru", nullptr, nullptr, "ru_RU.UTF-8", En},
      {"", nullptr, nullptr, "en_US.UTF-8", En},
      {":", nullptr, nullptr, "en_US.UTF-8", En},
      {"de:ru", "C", nullptr, "en_US.UTF-8", Ru},
      {"de", nullptr, nullptr, nullptr, Ru},
      {"de", "C.UTF-8", nullptr, nullptr, Ru},
      {"en", "POSIX", nullptr, nullptr, Ru},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(testing::Message() << "LANGUAGE=" << (C.Language ? C.Language : "(unset)")
                                    << " LC_ALL=" << (C.LcAll ? C.LcAll : "(unset)")
                                    << " LC_MESSAGES=" << (C.LcMessages ? C.LcMessages : "(unset)")
                                    << " LANG=" << (C.Lang ? C.Lang : "(unset)"));
    EXPECT_EQ(LanguageFromEnvironment(C.Language, C.LcAll, C.LcMessages, C.Lang), C.Expected);
  }
}

// Wine takes its UI language from the locale it starts in, which the tests
// do not change: the decision from the language id is checked here alone.
TEST(LanguageFromLangId, UkrainianForItsOwnRussianForThreeEnglishForTheRest) {
  struct Case {
    unsigned LangId;
    Language Expected;
  } Cases[] = {
      {0x0419, Ru}, // ru-RU
      {0x0819, Ru}, // ru-MD
      {0x0423, Ru}, // be-BY
      {0x0422, Uk}, // uk-UA
      {0x043F, Ru}, // kk-KZ
      {0x0019, Ru}, // Russian, no sublanguage
      {0x0409, En}, // en-US
      {0x0809, En}, // en-GB
      {0x0407, En}, // de-DE
      {0x0415, En}, // pl-PL
      {0x0444, En}, // tt-RU: Tatar in Russia is not Russian
      {0x0000, En}, // LANG_NEUTRAL
      {0x0C00, En}, // LOCALE_CUSTOM_DEFAULT
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(testing::Message() << std::hex << C.LangId);
    EXPECT_EQ(LanguageFromLangId(C.LangId), C.Expected);
  }
}

} // namespace
} // namespace zandrel
