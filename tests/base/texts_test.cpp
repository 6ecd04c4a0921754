#include "base/texts.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zandrel {
namespace {

TEST(Cp1251, ConvertsTheRussianAlphabetAtCompileTime) {
  constexpr Cp1251 Text{"АЯаяЁё Ok"};
  static_assert(Text.Ansi() == "\xc0\xdf\xe0\xff\xa8\xb8 Ok");
  static_assert(Text.Utf8() == "АЯаяЁё Ok");
  EXPECT_EQ(texts::ReplayNotFound.Russian.Ansi(),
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

// Each text of ours in the language asked for, in the platform's narrow
// encoding; the English is the same on every platform.
// At namespace scope, as the catalogue's texts are (clang 14 cannot emit
// such a constant local to a function).
constexpr texts::Text Both{"Ошибка: Ёё", "Error: ok"};
constexpr Cp1251 None{"нет"};

TEST(Text, HoldsBothLanguages) {
  static_assert(Both.English() == "Error: ok");
  EXPECT_EQ(Both.In(Language::Russian), std::string_view(Both.Russian));
  EXPECT_EQ(Both.In(Language::English), "Error: ok");
  EXPECT_EQ(texts::HintNone.In(Language::Russian), std::string_view(None));
  EXPECT_EQ(texts::HintNone.In(Language::English), "none");
}

TEST(Banner, TwelveLinesOfFixedWidthInBothLanguages) {
  // Widths in characters: one byte each in Windows-1251 and in ASCII.
  for (std::string_view Each : {texts::Banner.Russian.Ansi(), texts::Banner.English()}) {
    SCOPED_TRACE(std::string(Each.substr(0, 250)));
    std::string Banner(Each);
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
  // The frame and its names are the same in both: three lines above, three below.
  constexpr std::size_t Frame = 56 + 57 + 56;
  std::string_view Russian = texts::Banner.Russian.Ansi(), English = texts::Banner.English();
  EXPECT_EQ(English.substr(0, Frame), Russian.substr(0, Frame));
  EXPECT_EQ(English.substr(English.size() - Frame), Russian.substr(Russian.size() - Frame));
}

// The report's values start in the same column in both languages; the
// help's lines keep their indent and the space its path line continues.
TEST(Text, EnglishKeepsTheShapeOfTheRussian) {
  struct Shape {
    std::string_view Russian, English;
    bool SameWidth;
  } Shapes[] = {
      {texts::ReportReplay.Russian.Ansi(), texts::ReportReplay.English(), true},
      {texts::ReportXmlVersion.Russian.Ansi(), texts::ReportXmlVersion.English(), true},
      {texts::ReportBattleDate.Russian.Ansi(), texts::ReportBattleDate.English(), true},
      {texts::ReportSameRelease.Russian.Ansi(), texts::ReportSameRelease.English(), true},
      {texts::ReportExeFile.Russian.Ansi(), texts::ReportExeFile.English(), true},
      {texts::ReportExeVersion.Russian.Ansi(), texts::ReportExeVersion.English(), true},
      {texts::HelpTitle.Russian.Ansi(), texts::HelpTitle.English(), false},
      {texts::HelpContextMenu.Russian.Ansi(), texts::HelpContextMenu.English(), false},
      {texts::HelpOpenWith.Russian.Ansi(), texts::HelpOpenWith.English(), false},
      {texts::HelpPathsFile.Russian.Ansi(), texts::HelpPathsFile.English(), false},
  };
  for (const Shape &Each : Shapes) {
    SCOPED_TRACE(std::string(Each.English));
    if (Each.SameWidth) {
      EXPECT_EQ(Each.English.size(), Each.Russian.size());
    }
    EXPECT_EQ(Each.English.substr(0, 2), Each.Russian.substr(0, 2));
    EXPECT_EQ(Each.English.back(), Each.Russian.back());
  }
}

} // namespace
} // namespace zandrel
