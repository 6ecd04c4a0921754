#include "base/texts.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zandrel {
namespace {

TEST(Cp1251, ConvertsTheRussianAlphabetAtCompileTime) {
  constexpr Cp1251 Text{"АЯаяЁё Ok"};
  static_assert(Text.Ansi() == "\xc0\xdf\xe0\xff\xa8\xb8 Ok");
  static_assert(Text.Utf8() == "АЯаяЁё Ok");
  EXPECT_EQ(texts::ReplayNotFound.Ansi(),
            "\xce\xf8\xe8\xe1\xea\xe0: REPLAY \xf4\xe0\xe9\xeb \xed\xe5 \xed\xe0\xe9\xe4\xe5\xed!");
}

// Windows-1251 on Windows, UTF-8 elsewhere, as every other text is.
TEST(Cp1251, ReadsAsThePlatformsNarrowText) {
  constexpr Cp1251 Text{"Ошибка: Ёё"};
#ifdef _WIN32
  std::string_view Expected = Text.Ansi();
#else
  std::string_view Expected = "Ошибка: Ёё";
#endif
  EXPECT_EQ(std::string_view(Text), Expected);
  EXPECT_EQ(Text.str(), Expected);
}

TEST(Banner, TwelveLinesOfFixedWidth) {
  // Widths in characters: one byte each in Windows-1251.
  std::string Banner(texts::Banner.Ansi());
  std::vector<std::string> Lines;
  std::size_t Start = 0;
  for (std::size_t End; (End = Banner.find("\r\n", Start)) != std::string::npos; Start = End + 2)
    Lines.push_back(Banner.substr(Start, End - Start));
  EXPECT_EQ(Start, Banner.size()) << "the banner ends with CR LF";
  ASSERT_EQ(Lines.size(), 12u);
  const std::size_t Widths[] = {54, 55, 54, 54, 54, 54, 54, 54, 54, 54, 55, 54};
  for (std::size_t I = 0; I < 12; ++I)
    EXPECT_EQ(Lines[I].size(), Widths[I]) << "line " << I + 1;
  for (std::size_t I : {0, 2, 6, 9, 11})
    EXPECT_EQ(Lines[I], std::string(54, ' '));
  EXPECT_EQ(Lines[10], " " + std::string(54, '='));
  EXPECT_EQ(Lines[8].substr(0, 4), "   (");
}

} // namespace
} // namespace zandrel
