/*
 * Covers two steps: picking the locale name that rules character types from three variables, and
 * telling from that name alone whether the console is UTF-8.
 */
#include "base/locale_name.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

TEST(CtypeLocaleName, FirstOfLcAllLcCtypeLangThatIsSetAndNotEmpty) {
  EXPECT_EQ(CtypeLocaleName("ru_RU.KOI8-R", "C", "en_US.UTF-8"), "ru_RU.KOI8-R");
  EXPECT_EQ(CtypeLocaleName("", "ru_RU.CP1251", "en_US.UTF-8"), "ru_RU.CP1251");
  EXPECT_EQ(CtypeLocaleName(nullptr, "", "ru_RU.UTF-8"), "ru_RU.UTF-8");
  // With nothing set the name is empty, which NamesUtf8Console below accepts as the C locale.
  EXPECT_EQ(CtypeLocaleName(nullptr, nullptr, nullptr), "");
  EXPECT_EQ(CtypeLocaleName("", "", ""), "");
}

TEST(NamesUtf8Console, OnlyWhenTheNameAloneTellsUtf8OrTheCLocale) {
  // The codeset must be the whole part between the dot and an optional '@'. A path that merely
  // ends in .utf8 does not count, and "C" is matched by case.
  struct Case {
    const char *Name;
    bool Utf8;
  } Cases[] = {
      {"", true},
      {"C", true},
      {"POSIX", true},
      {"C.UTF-8", true},
      {"C.utf8", true},
      {"ru_RU.UTF-8", true},
      {"ru_RU.utf8", true},
      {"ru_RU.Utf-8", true},
      {"be_BY.UTF-8@latin", true},
      {"uk_UA.utf-8@euro", true},
      {"ru_RU", false}, // ISO-8859-5 in the C library's own tables
      {"ru_RU.KOI8-R", false},
      {"ru_RU.CP1251", false},
      {"ru_RU.UTF-16", false},
      {"ru_RU.UTF-8x", false},
      {"ru_RU@utf8", false},
      {"ru_RU.", false},
      {"/usr/lib/locale/ru_RU.utf8", false},
      {"c", false},
  };
  for (const Case &C : Cases)
    EXPECT_EQ(NamesUtf8Console(C.Name), C.Utf8) << C.Name;
}

} // namespace
} // namespace zandrel
