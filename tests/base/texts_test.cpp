#include "base/languages.h"
#include "base/texts.h"
#include "base/utf8.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace zandrel {
namespace {

using texts::Catalogues;

std::string_view Utf8Of(const texts::Catalogue &Language, texts::Id Which) {
  return Language.Texts[Which].Utf8;
}

// Characters, not bytes: a line's width on the console.
std::size_t Columns(std::string_view Utf8) {
  std::size_t Count = 0;
  for (std::size_t Pos = 0; Pos < Utf8.size(); ++Count)
    NextUtf8Char(Utf8, Pos);
  return Count;
}

std::vector<std::string_view> LinesOf(std::string_view Text) {
  std::vector<std::string_view> Lines;
  for (std::size_t End; (End = Text.find("\r\n")) != std::string_view::npos;
       Text.remove_prefix(End + 2))
    Lines.push_back(Text.substr(0, End));
  Lines.push_back(Text);
  return Lines;
}

TEST(Cp1251, HasTheRussianAndUkrainianAlphabets) {
  static_assert(Cp1251Byte(U'А') == 0xC0 && Cp1251Byte(U'я') == 0xFF);
  static_assert(Cp1251Byte(U'Ё') == 0xA8 && Cp1251Byte(U'ё') == 0xB8);
  static_assert(Cp1251Byte(U'і') == 0xB3 && Cp1251Byte(U'І') == 0xB2);
  static_assert(Cp1251Byte(U'ї') == 0xBF && Cp1251Byte(U'є') == 0xBA);
  static_assert(Cp1251Byte(U'ґ') == 0xB4 && Cp1251Byte(U'Ґ') == 0xA5);
  static_assert(Cp1251Byte(U'é') == -1 && Cp1251Char(0xB9) == U'№');
}

// The letters a language may be written in: those of its players' ANSI
// code page, or ASCII, which every code page has.
TEST(Letters, AreThoseOfTheLanguagesCodePage) {
  static_assert(HasLetter(Letters::Ascii, U'z') && !HasLetter(Letters::Ascii, U'é'));
  static_assert(HasLetter(Letters::Windows1252, U'é') && HasLetter(Letters::Windows1252, U'€'));
  static_assert(!HasLetter(Letters::Windows1252, U'ł') && !HasLetter(Letters::Windows1252, U'ж'));
  static_assert(HasLetter(Letters::Windows1250, U'ł') && HasLetter(Letters::Windows1250, U'Ř'));
  static_assert(!HasLetter(Letters::Windows1250, U'ñ'));
  static_assert(HasLetter(Letters::Windows1251, U'ї') && !HasLetter(Letters::Windows1251, U'é'));
  static_assert(!HasLetter(Letters::Ascii, U'\0'));
}

// The launcher's own Russian, as players have always seen it, in
// Windows-1251 byte for byte.
TEST(Texts, TheLaunchersRussianIsKeptByteForByte) {
  const texts::Catalogue &Russian = *Catalogues[0];
  EXPECT_EQ(Utf8ToCp1251(Utf8Of(Russian, texts::ReplayNotFound)),
            "\xce\xf8\xe8\xe1\xea\xe0: REPLAY \xf4\xe0\xe9\xeb \xed\xe5 \xed\xe0\xe9\xe4\xe5\xed!");
  const std::pair<texts::Id, std::string_view> Fixed[] = {
      {texts::HelpTitle, "\r\n Справка:"},
      {texts::HelpContextMenu, "     В контестном меню проводника у ФАЙЛА РЕПЛЕЯ "},
      {texts::HelpOpenWith, "     выберите  [Открыть с помощью...]  и укажите "},
      {texts::HelpPathsFile, "     Не забудьте поправить wot_paths.ini"},
      {texts::ReportReplay, "- файла реплея  = "},
      {texts::ReportXmlVersion, "- версия из xml = "},
      {texts::ReportBattleDate, "- дата боя      = "},
      {texts::ReportExeFile, "- EXE файл     = "},
      {texts::ReportExeVersion, "- Версия EXE   = "},
      {texts::ReplayNotFound, "Ошибка: REPLAY файл не найден!"},
      {texts::NoSuitableExe, "Ошибка: не удалось найти подходящего EXE-файла!"},
      {texts::ExeNotFound, "Ошибка: EXE-файл не найден!"},
  };
  for (const auto &[Which, Text] : Fixed) {
    SCOPED_TRACE(std::string(Text));
    EXPECT_EQ(Utf8Of(Russian, Which), Text);
    EXPECT_EQ(texts::In(Which, Language::Russian), test::NarrowText(Text));
  }
  std::vector<std::string_view> Banner = LinesOf(Utf8Of(Russian, texts::Banner));
  ASSERT_EQ(Banner.size(), 13u);
  EXPECT_EQ(Banner[1], " ============================{ brenvoll & tarquist }===");
  EXPECT_EQ(Banner[3], "   Автоматически выбираем версию WorldOfTanks.exe     ");
  EXPECT_EQ(Banner[4], "   совместимую с файлом реплея                        ");
  EXPECT_EQ(Banner[5], "   на основе даты внутри файла реплея.                ");
  EXPECT_EQ(Banner[7], "   С использованием TRegExp class library             ");
}

// Every text of every language, as the run reads it: in the platform's
// narrow encoding, the English one where the system's code page cannot
// spell it; none is empty, and none is another's by mistake.
TEST(Texts, EveryTextOfEveryLanguageReadsAsThePlatformSpellsIt) {
  for (std::size_t L = 0; L < std::size(Catalogues); ++L) {
    const texts::Catalogue &Language = *Catalogues[L];
    SCOPED_TRACE(std::string(Language.Names[0]));
    for (std::size_t I = 0; I < texts::Count; ++I) {
      auto Which = static_cast<texts::Id>(I);
      std::string_view Utf8 = Utf8Of(Language, Which);
      SCOPED_TRACE(std::string(Utf8));
      bool Exact = false;
      std::string Narrow = platform::NarrowFromUtf8(Utf8, Exact);
      std::string English = test::NarrowText(Utf8Of(*Catalogues[1], Which));
      EXPECT_EQ(texts::In(Which, static_cast<zandrel::Language>(L)), Exact ? Narrow : English);
      EXPECT_FALSE(Utf8.empty());
      if (I > 0) {
        EXPECT_NE(Utf8, Utf8Of(Language, static_cast<texts::Id>(I - 1)));
      }
    }
  }
  EXPECT_EQ(LanguageNamed("uk_UA"), static_cast<Language>(2));
  EXPECT_EQ(texts::Say(texts::ReplayNotFound),
            texts::In(texts::ReplayNotFound, platform::UserLanguage()));
}

TEST(Texts, EveryBannerHasTwelveLinesOfFixedWidth) {
  for (const texts::Catalogue *Language : Catalogues) {
    std::string_view Each = Utf8Of(*Language, texts::Banner);
    SCOPED_TRACE(std::string(Each.substr(0, 250)));
    std::vector<std::string_view> Lines = LinesOf(Each);
    EXPECT_EQ(Lines.back(), "") << "the banner ends with CR LF";
    ASSERT_EQ(Lines.size(), 13u);
    const std::size_t Widths[] = {54, 55, 54, 54, 54, 54, 54, 54, 54, 54, 55, 54};
    for (std::size_t I = 0; I < 12; ++I)
      EXPECT_EQ(Columns(Lines[I]), Widths[I]) << "line " << I + 1;
    for (std::size_t I : {0, 2, 6, 9, 11})
      EXPECT_EQ(Lines[I], std::string(54, ' '));
    // The frame and its names are the same in every language.
    EXPECT_EQ(Lines[1], " ============================{ brenvoll & tarquist }===");
    EXPECT_EQ(Lines[10], " " + std::string(54, '='));
    EXPECT_EQ(Lines[8], "   (c) Zandrel developers, 2026                       ");
  }
}

// The report's values start in one column: in Russian the columns they
// always did, in every other language one for all its labels. The help's
// lines keep their indent, and the space its path line continues.
TEST(Texts, EveryLanguageKeepsTheShapeOfTheReportAndTheHelp) {
  const texts::Id Labels[] = {
      texts::ReportReplay,      texts::ReportXmlVersion, texts::ReportBattleDate,
      texts::ReportSameRelease, texts::ReportExeFile,    texts::ReportExeVersion,
      texts::ReportEdition,     texts::ReportPlayer,     texts::ReportTank,
      texts::ReportMap,         texts::ReportBattleTime, texts::ReportCommand,
      texts::ReportWinePrefix,  texts::ReportVariable,   texts::ReportHandOffFile};
  const texts::Id Help[] = {texts::HelpTitle, texts::HelpContextMenu, texts::HelpOpenWith,
                            texts::HelpPathsFile};
  for (std::size_t L = 0; L < std::size(Catalogues); ++L) {
    const texts::Catalogue &Language = *Catalogues[L];
    SCOPED_TRACE(std::string(Language.Names[0]));
    for (texts::Id Each : Labels) {
      std::string_view Label = Utf8Of(Language, Each);
      std::size_t Width =
          L == 0 ? Columns(Utf8Of(Language, Each)) : Columns(Utf8Of(Language, texts::ReportReplay));
      EXPECT_EQ(Columns(Label), Width) << Label;
      EXPECT_EQ(Label.substr(0, 2), "- ");
      EXPECT_EQ(Label.substr(Label.size() - 3), " = ");
    }
    for (texts::Id Each : Help) {
      std::string_view Line = Utf8Of(Language, Each), Russian = Utf8Of(*Catalogues[0], Each);
      EXPECT_EQ(Line.substr(0, 2), Russian.substr(0, 2)) << Line;
      EXPECT_EQ(Line.back(), Russian.back()) << Line;
    }
  }
}

// A line of 80 on an 80-column console wraps before its line end: every
// line of the help, the usage and the other texts of several lines keeps
// to 79, in every language.
TEST(Texts, EveryLineOfSeveralFitsSeventyNineColumns) {
  const texts::Id Shown[] = {
      texts::LauncherHelp, texts::LauncherUsage,      texts::SetupHelp,
      texts::SetupUsage,   texts::SetupChooseZandrel, texts::SetupChooseZandrelDesktop,
      texts::Banner,       texts::SetupNameAFolder};
  for (const texts::Catalogue *Language : Catalogues)
    for (texts::Id Each : Shown)
      for (std::string_view Line : LinesOf(Utf8Of(*Language, Each))) {
        SCOPED_TRACE(std::string(Language->Names[0]));
        EXPECT_LE(Columns(Line), 79u) << Line;
      }
}

// Values take their places by number, in whatever order a sentence has
// them; a value is never read for placeholders of its own.
TEST(Texts, FillPutsEachValueInItsPlace) {
  EXPECT_EQ(texts::FillText("{2} before {1}, {1} again", {"one", "two"}),
            "two before one, one again");
  EXPECT_EQ(texts::FillText("{1} {3}", {"{2}", "x"}), "{2} {3}");
  EXPECT_EQ(texts::FillText("{0} {} {1", {"x"}), "{0} {} {1");
  EXPECT_EQ(
      texts::FillText(texts::In(texts::ReportRowShadowed, Language::Russian), {"9", "0.9.14", "3"}),
      test::NarrowText("- строка 9 (0.9.14) не действует: решает строка 3"));
}

} // namespace
} // namespace zandrel
