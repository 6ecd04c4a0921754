/*
 * Checks how Windows-1251 and UTF-8 text reaches consoles of other charsets, against expected
 * bytes written out here. FindConsoleCharset turns a name into a ConsoleCharset, or null, and the
 * two converters work from that; ConsoleCharsetFor chooses one from the locale variables. Where a
 * charset lacks a Ukrainian letter its look-alike is tried first, and '?' is the last resort.
 */
#include "base/console_charsets.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

std::string Convert(std::string_view Text, std::string_view Charset) {
  const ConsoleCharset *Found = FindConsoleCharset(Charset);
  // An unknown name becomes a readable text, so the caller's comparison fails with the charset's
  // name instead of dereferencing null.
  if (!Found)
    return "(no charset " + std::string(Charset) + ")";
  return Cp1251ToCharset(Text, *Found);
}

TEST(Cp1251ToCharset, Utf8) {
  EXPECT_EQ(Convert("\xce\xf8\xe8\xe1\xea\xe0: \xa8\xb8 \xc0\xdf\xe0\xff ok\r\n", "UTF-8"),
            "Ошибка: Ёё АЯая ok\r\n");
  // 0x98 has no character in Windows-1251.
  EXPECT_EQ(Convert("\x85 \xb9 \x88 \x98", "UTF-8"), "… № € ?");
  EXPECT_EQ(Convert("", "UTF-8"), "");
  // The length is given because a view made from the bare literal would end at the zero byte,
  // which has to come through like any other.
  EXPECT_EQ(Convert(std::string_view("a\0b", 3), "UTF-8"), std::string_view("a\0b", 3));
}

TEST(Cp1251ToCharset, LegacyCharsetsOneAndSeveralBytesWide) {
  struct Case {
    const char *Charset, *Expected;
  } Cases[] = {
      {"KOI8-R", "\xef\xdb\xc9\xc2\xcb\xc1 \xb3 ? ? ok"},
      {"IBM866", "\x8e\xe8\xa8\xa1\xaa\xa0 \xf0 \xfc ? ok"},
      {"CP1251", "\xce\xf8\xe8\xe1\xea\xe0 \xa8 \xb9 \x88 ok"},
      {"ISO-8859-1", "?????? ? ? ? ok"},
      {"GB18030", "\xa7\xb0\xa7\xea\xa7\xda\xa7\xd2\xa7\xdc\xa7\xd1 \xa7\xa7 \xa1\xed \xa2\xe3 ok"},
  };
  // The input is "Ошибка Ё № € ok" in Windows-1251. KOI8-R has Ё but neither № nor €, hence its
  // two '?'; GB18030 takes two bytes for each character outside ASCII.
  for (const Case &C : Cases)
    EXPECT_EQ(Convert("\xce\xf8\xe8\xe1\xea\xe0 \xa8 \xb9 \x88 ok", C.Charset), C.Expected)
        << C.Charset;
}

// A Ukrainian letter the charset lacks shows as its look-alike, not "?";
// one it has stays itself.
TEST(Cp1251ToCharset, UkrainianLettersACharsetLacksShowAsTheirLookAlikes) {
  // "Її ґанок є" in Windows-1251.
  const std::string Ukrainian = "\xaf\xbf \xb4\xe0\xed\xee\xea \xba";
  // A look-alike helps only if the charset has it. ISO-8859-1 shows Ї as Latin I, but ґ and є
  // stand in as Cyrillic г and е, which it lacks too, so they end as '?'. IBM866 has all of these
  // letters but ґ, which becomes г, 0xA3.
  struct Case {
    const char *Charset, *Expected;
  } Cases[] = {
      {"KOI8-R", "Ii \xc7\xc1\xce\xcf\xcb \xc5"},
      {"KOI8-U", "\xb7\xa7 \xad\xc1\xce\xcf\xcb \xa4"},
      {"IBM866", "\xf4\xf5 \xa3\xa0\xad\xae\xaa \xf3"},
      {"ISO-8859-1", "Ii ????? ?"},
  };
  for (const Case &C : Cases)
    EXPECT_EQ(Convert(Ukrainian, C.Charset), C.Expected) << C.Charset;
  EXPECT_EQ(ConsoleStandIn(U'і'), U'i');
  // A character without a look-alike comes back as itself.
  EXPECT_EQ(ConsoleStandIn(U'ж'), U'ж');
}

// The Linux program's text is UTF-8: a UTF-8 console gets its bytes as they
// are, others what Windows-1251 has of it, '?' for the rest.
TEST(Utf8ToCharset, Windows1251CharactersConvertTheRestIsAQuestionMark) {
  // A character the charset lacks costs one '?' whatever its length, so the four-byte 𝄞 gives one,
  // while the malformed \xd0\xff gives one for each byte. For UTF-8 even those two bytes stay
  // untouched.
  struct Case {
    const char *Charset;
    std::string_view Expected;
  } Cases[] = {
      {"UTF-8", "Ошибка Ё № € é 𝄞 \xd0\xff ok"},
      {"KOI8-R", "\xef\xdb\xc9\xc2\xcb\xc1 \xb3 ? ? ? ? ?? ok"},
      {"IBM866", "\x8e\xe8\xa8\xa1\xaa\xa0 \xf0 \xfc ? ? ? ?? ok"},
      {"CP1251", "\xce\xf8\xe8\xe1\xea\xe0 \xa8 \xb9 \x88 ? ? ?? ok"},
  };
  for (const Case &C : Cases) {
    const ConsoleCharset *Charset = FindConsoleCharset(C.Charset);
    ASSERT_NE(Charset, nullptr) << C.Charset;
    EXPECT_EQ(Utf8ToCharset("Ошибка Ё № € é 𝄞 \xd0\xff ok", *Charset), C.Expected) << C.Charset;
  }
}

// The match is exact: another case, a missing hyphen or a trailing blank finds nothing.
TEST(FindConsoleCharset, OnlyByTheNameTheCLibraryGives) {
  EXPECT_NE(FindConsoleCharset("KOI8-U"), nullptr);
  EXPECT_NE(FindConsoleCharset("BIG5-HKSCS"), nullptr);
  for (const char *Name : {"", "koi8-r", "KOI8R", "ANSI_X3.4-1968", "UTF-8 ", "KOI8-R\n"})
    EXPECT_EQ(FindConsoleCharset(Name), nullptr) << Name;
}

// The console's charset from the environment alone; the locale's codeset is
// asked only when the names cannot tell.
TEST(ConsoleCharsetFor, DecidesFromTheEnvironment) {
  // The first variable that is set and not empty decides, in the order of the fields: LC_ALL "C"
  // gives UTF-8 although LANG names KOI8-R. A codeset that is empty or unknown also ends as UTF-8.
  struct Case {
    const char *LcAll, *LcCtype, *Lang;
    const char *Codeset; // what the locale says when asked; null: not asked
    const char *Charset;
  } Cases[] = {
      {nullptr, nullptr, nullptr, nullptr, "UTF-8"},
      {"C", nullptr, "ru_RU.KOI8-R", nullptr, "UTF-8"},
      {"", "", "POSIX", nullptr, "UTF-8"},
      {nullptr, nullptr, "ru_RU.UTF-8", nullptr, "UTF-8"},
      {nullptr, nullptr, "ru_RU.utf8@euro", nullptr, "UTF-8"},
      {"ru_RU.KOI8-R", "C.UTF-8", nullptr, "KOI8-R", "KOI8-R"},
      {"", "ru_RU.KOI8-R", "C.UTF-8", "KOI8-R", "KOI8-R"},
      {nullptr, nullptr, "ru_RU.KOI8-R", "KOI8-R", "KOI8-R"},
      {nullptr, nullptr, "ru_RU", "ISO-8859-5", "ISO-8859-5"},
      {nullptr, nullptr, "xx_XX.unknown", "", "UTF-8"},
      {nullptr, nullptr, "xx_XX.unknown", "NOT-A-CHARSET", "UTF-8"},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(std::string(C.LcAll ? C.LcAll : "-") + " " + (C.LcCtype ? C.LcCtype : "-") + " " +
                 (C.Lang ? C.Lang : "-"));
    bool Asked = false;
    const ConsoleCharset &Charset = ConsoleCharsetFor(C.LcAll, C.LcCtype, C.Lang, [&] {
      Asked = true;
      return std::string(C.Codeset ? C.Codeset : "");
    });
    // Addresses are compared, so the result must be the very object that FindConsoleCharset
    // returns.
    EXPECT_EQ(&Charset, FindConsoleCharset(C.Charset));
    // Null and "" differ here: with "" the locale was asked and had no answer.
    EXPECT_EQ(Asked, C.Codeset != nullptr);
  }
}

} // namespace
} // namespace zandrel
