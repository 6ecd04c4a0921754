#include "base/utf8.h"

#include "base/case_fold.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

TEST(IsValidUtf8, WellFormedOnly) {
  struct Case {
    std::string_view Text;
    bool Valid;
  } Cases[] = {
      {"", true},
      {"ascii \x01\x7f", true},
      {"Загрузки/бой €𝄞", true},
      {"\xc2\x80 \xdf\xbf \xe0\xa0\x80 \xef\xbf\xbf \xf0\x90\x80\x80 \xf4\x8f\xbf\xbf", true},
      {"\x80", false},                     // a stray continuation byte
      {"\xd0", false},                     // cut short at the end
      {"\xd0 ", false},                    // cut short inside
      {"\xe2\x82", false},                 // cut short, three bytes
      {"\xc0\x80", false},                 // overlong NUL
      {"\xc1\xbf", false},                 // overlong
      {"\xe0\x9f\xbf", false},             // overlong, three bytes
      {"\xf0\x8f\xbf\xbf", false},         // overlong, four bytes
      {"\xed\xa0\x80", false},             // a surrogate
      {"\xf4\x90\x80\x80", false},         // past U+10FFFF
      {"\xf5\x80\x80\x80", false},         // a lead byte never used
      {"\xce\xf8\xe8\xe1\xea\xe0", false}, // Windows-1251
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(C.Text)));
    EXPECT_EQ(IsValidUtf8(C.Text), C.Valid);
  }
}

TEST(Cp1251ToUtf8, TheRussianAlphabetAndTheRest) {
  EXPECT_EQ(Cp1251ToUtf8("\xce\xf8\xe8\xe1\xea\xe0: \xa8\xb8 \xc0\xdf\xe0\xff ok\r\n"),
            "Ошибка: Ёё АЯая ok\r\n");
  EXPECT_EQ(Cp1251ToUtf8("\x85\xb9\x88\xa5\xb4\xa0"), "…№€Ґґ\u00a0");
  EXPECT_EQ(Cp1251ToUtf8(std::string_view("a\0b", 3)), std::string_view("a\0b", 3));
  // The byte without a character keeps a code of its own.
  EXPECT_EQ(Cp1251ToUtf8("\x98"), "\xc2\x98");
}

TEST(Utf8ToCp1251, EveryByteThereAndBack) {
  for (unsigned Byte = 0; Byte < 256; ++Byte) {
    std::string Ansi(1, static_cast<char>(Byte));
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(Ansi)), Ansi) << Byte;
    EXPECT_TRUE(IsValidUtf8(Cp1251ToUtf8(Ansi))) << Byte;
  }
}

TEST(Utf8ToCp1251, WhatTheCodePageLacksIsAQuestionMark) {
  struct Case {
    std::string_view Utf8, Ansi;
    bool Spelt;
  } Cases[] = {
      {"C:\\Игры\\бой.wotreplay", "C:\\\xc8\xe3\xf0\xfb\\\xe1\xee\xe9.wotreplay", true},
      {"é 𝄞 中", "? ? ?", false},
      {"Z:\\Łódź\\r.wotreplay", "Z:\\??d?\\r.wotreplay", false},
      {"\xd0 x \xff", "? x ?", false},
      {"\xc2\x98 №€", "\x98 \xb9\x88", true},
      // A question mark of its own is spelt.
      {"Z:\\what?.wotreplay", "Z:\\what?.wotreplay", true},
      {"", "", true},
  };
  for (const Case &C : Cases) {
    EXPECT_EQ(Utf8ToCp1251(C.Utf8), C.Ansi) << C.Utf8;
    EXPECT_EQ(Cp1251Spells(C.Utf8), C.Spelt) << C.Utf8;
  }
}

TEST(Utf8OrCp1251ToUtf8, Utf8StaysOtherwiseWindows1251) {
  EXPECT_EQ(Utf8OrCp1251ToUtf8("/home/p/Игры/x"), "/home/p/Игры/x");
  EXPECT_EQ(Utf8OrCp1251ToUtf8("/home/p/\xc8\xe3\xf0\xfb/x"), "/home/p/Игры/x");
  // One byte that is not UTF-8 makes the whole text Windows-1251.
  EXPECT_EQ(Utf8OrCp1251ToUtf8("Игры \xc8"), Cp1251ToUtf8("Игры \xc8"));
}

TEST(EqualIgnoringCaseUtf8, LatinAndTheCyrillicOfWindows1251) {
  struct Case {
    std::string_view A, B;
    bool Equal;
  } Cases[] = {
      {"Common Test", "COMMON test", true},
      {"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", "абвгдеёжзийклмнопрстуфхцчшщъыьэюя", true},
      {"ЂЃЉЊЌЋЏЎЈҐЄЇІЅ", "ђѓљњќћџўјґєїіѕ", true},
      {"a", "a ", false},
      {"[", "{", false},
      {"А", "\xc2\xa0", false},
      {"É", "é", false}, // not a letter Windows-1251 has
      {"\xc0", "\xe0", false},
      {"\xc0", "\xc0", true},
      {"", "", true},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(std::string(C.A) + " | " + std::string(C.B));
    EXPECT_EQ(EqualIgnoringCaseUtf8(C.A, C.B), C.Equal);
  }
}

// The same letters fold in both encodings: every pair of Windows-1251 bytes
// compares alike, and converted to UTF-8.
TEST(EqualIgnoringCaseUtf8, AgreesWithWindows1251) {
  for (unsigned A = 0; A < 256; ++A)
    for (unsigned B = 0; B < 256; ++B) {
      std::string Ansi{static_cast<char>(A)}, Other{static_cast<char>(B)};
      ASSERT_EQ(EqualIgnoringCaseUtf8(Cp1251ToUtf8(Ansi), Cp1251ToUtf8(Other)),
                EqualIgnoringCase1251(Ansi, Other))
          << A << " " << B;
    }
}

} // namespace
} // namespace zandrel
