/*
 * Compares AsciiTransliteration's output with whole expected strings: messages, paths, both cases
 * of the Russian alphabet, and malformed bytes.
 */
#include "base/ascii_text.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

TEST(AsciiTransliteration, SpellsRussianInLatinAndMarksWhatItCannot) {
  struct Case {
    std::string_view Utf8, Ascii;
  };
  // The hard and soft signs vanish and щ becomes shh, while ASCII passes through unchanged. A
  // character with no spelling gives one '?', however many bytes it has, and so does each stray
  // byte.
  const Case Cases[] = {
      {"Ошибка: REPLAY файл не найден!", "Oshibka: REPLAY fajl ne najden!"},
      {"Ошибка: EXE-файл не найден!", "Oshibka: EXE-fajl ne najden!"},
      {"абвгдеёжзийклмнопрстуфхцчшщъыьэюя", "abvgdeezhzijklmnoprstufxcchshshhyeyuya"},
      {"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", "ABVGDEEZhZIJKLMNOPRSTUFXCChShShhYEYuYa"},
      {"/home/игрок/Игры/Мир танков", "/home/igrok/Igry/Mir tankov"},
      {"«Открыть с помощью» — №\xC2\xA0"
       "1…",
       "\"Otkryt s pomoshhyu\" - No 1..."},
      {"Zoë 中", "Zo? ?"},
      {"\xFF"
       "a\xD0",
       "?a?"},
      {"C:\\Games\\x & <b>", "C:\\Games\\x & <b>"},
  };
  for (const Case &Each : Cases) {
    SCOPED_TRACE(std::string(Each.Utf8));
    EXPECT_EQ(AsciiTransliteration(Each.Utf8), Each.Ascii);
  }
}

} // namespace
} // namespace zandrel
