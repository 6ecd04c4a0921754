#include "text/letters.h"

#include "base/language.h"
#include "base/utf8.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

// A text in the platform's narrow encoding: UTF-8 on Linux, Windows-1251 on
// Windows.
std::string Narrow(std::string_view Utf8) {
  return platform::NarrowTextIsUtf8 ? std::string(Utf8) : Utf8ToCp1251(Utf8);
}

std::size_t LettersOfUtf8(std::string_view Text) {
  std::size_t Count = 0;
  for (char Byte : Text)
    Count += (static_cast<unsigned char>(Byte) & 0xC0) != 0x80;
  return Count;
}

TEST(ShortenedPath, KeepsTheStartAndTheEndInExactlyTheWidth) {
  struct Case {
    std::string_view Path;
    std::size_t Width;
    std::string_view Shown;
  };
  const Case Cases[] = {
      {R"(C:\Games\World_of_Tanks\WorldOfTanks.exe)", 40,
       R"(C:\Games\World_of_Tanks\WorldOfTanks.exe)"},
      {R"(C:\Games\World_of_Tanks\WorldOfTanks.exe)", 80,
       R"(C:\Games\World_of_Tanks\WorldOfTanks.exe)"},
      // The drive, then as much of the end as fits.
      {R"(C:\Games\World_of_Tanks_EU\WorldOfTanks.exe)", 36,
       R"(C:\...d_of_Tanks_EU\WorldOfTanks.exe)"},
      {R"(C:\Games\World_of_Tanks_EU\bin\x64\WorldOfTanks.exe)", 30,
       R"(C:\...bin\x64\WorldOfTanks.exe)"},
      {"/home/player/.wine/drive_c/Games/World_of_Tanks/WorldOfTanks.exe", 40,
       "/home/...World_of_Tanks/WorldOfTanks.exe"},
      // Cyrillic letters are whole letters, in UTF-8 as in Windows-1251.
      {"/home/игрок/Игры/Мир танков/Клиент Мир танков/WorldOfTanks.exe", 44,
       "/home/.../Клиент Мир танков/WorldOfTanks.exe"},
      {"/home/игрок/Игры/Мир танков/Клиент Мир танков/WorldOfTanks.exe", 45,
       "/home/...в/Клиент Мир танков/WorldOfTanks.exe"},
      {R"(C:\Игры\Мир_танков\Клиент\WorldOfTanks.exe)", 27, R"(C:\...иент\WorldOfTanks.exe)"},
      // A first name longer than half the room is cut to half.
      {"/игрок-с-очень-длинным-именем/Игры/WorldOfTanks.exe", 30, "/игрок-с-очен...rldOfTanks.exe"},
      {R"(C:\Games\WorldOfTanks.exe)", 3, "..."},
  };
  for (const Case &Each : Cases) {
    SCOPED_TRACE(std::string(Each.Path) + " in " + std::to_string(Each.Width));
    std::string Shown = ShortenedPath(Narrow(Each.Path), Each.Width);
    EXPECT_EQ(Shown, Narrow(Each.Shown));
    EXPECT_EQ(LettersOfUtf8(Each.Shown), std::min(Each.Width, LettersOfUtf8(Each.Path)));
  }
}

} // namespace
} // namespace zandrel
