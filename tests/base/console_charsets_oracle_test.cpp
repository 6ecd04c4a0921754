#include "base/console_charsets.h"

#include "base/utf8.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iconv.h>
#include <set>
#include <sstream>

namespace zandrel {
namespace {

// The charset of every locale the C library offers, and the few more we
// carry for consoles with Cyrillic letters.
std::set<std::string> LocaleCharsets() {
  std::set<std::string> Names = {"CP1125", "IBM866", "KOI8-RU", "MAC-CYRILLIC", "UTF-8"};
  std::ifstream Supported("/usr/share/i18n/SUPPORTED");
  std::string Line;
  while (std::getline(Supported, Line)) {
    std::istringstream Fields(Line);
    std::string Locale, Charset;
    if (Fields >> Locale >> Charset)
      Names.insert(Charset);
  }
  return Names;
}

// One character as iconv gives it in Charset, '?' where it fails.
std::string IconvChar(iconv_t Converter, std::string In) {
  char Out[16] = {};
  char *InPtr = In.data(), *OutPtr = Out;
  std::size_t InLeft = In.size(), OutLeft = sizeof Out;
  iconv(Converter, nullptr, nullptr, nullptr, nullptr);
  if (iconv(Converter, &InPtr, &InLeft, &OutPtr, &OutLeft) == static_cast<std::size_t>(-1) ||
      iconv(Converter, nullptr, nullptr, &OutPtr, &OutLeft) == static_cast<std::size_t>(-1))
    return "?";
  return std::string(Out, static_cast<std::size_t>(OutPtr - Out));
}

std::string IconvByte(iconv_t Converter, unsigned Byte) {
  return IconvChar(Converter, std::string(1, static_cast<char>(Byte)));
}

// What a console of that charset shows of a Windows-1251 character: as
// iconv converts it, or when iconv cannot, its look-alike as iconv converts
// that.
std::string ShownByte(iconv_t Converter, unsigned Byte) {
  std::string Shown = IconvByte(Converter, Byte);
  int StandIn = Cp1251Byte(ConsoleStandIn(Cp1251Char(static_cast<unsigned char>(Byte))));
  if (Shown == "?" && StandIn >= 0 && static_cast<unsigned>(StandIn) != Byte)
    return IconvByte(Converter, static_cast<unsigned>(StandIn));
  return Shown;
}

// Every byte of every charset against the C library's own converter, a
// Ukrainian letter the charset lacks shown as its look-alike.
TEST(Cp1251ToCharset, EveryByteAsTheCLibraryConvertsIt) {
  std::set<std::string> Names = LocaleCharsets();
  ASSERT_GT(Names.size(), 20u) << "no /usr/share/i18n/SUPPORTED (Debian package locales)";
  for (const std::string &Name : Names) {
    SCOPED_TRACE(Name);
    const ConsoleCharset *Charset = FindConsoleCharset(Name);
    ASSERT_NE(Charset, nullptr);
    iconv_t Converter = iconv_open(Name.c_str(), "CP1251");
    ASSERT_NE(Converter, reinterpret_cast<iconv_t>(-1));
    for (unsigned Byte = 0; Byte < 256; ++Byte)
      EXPECT_EQ(Cp1251ToCharset(std::string(1, static_cast<char>(Byte)), *Charset),
                ShownByte(Converter, Byte))
          << "byte " << Byte;
    iconv_close(Converter);
  }
}

// Every character of Windows-1251 in UTF-8, as the C library converts it
// from UTF-8 to each charset (or, where it cannot, the character's
// look-alike). 0x98, which has no character, is '?' in all.
TEST(Utf8ToCharset, EveryWindows1251CharacterAsTheCLibraryConvertsIt) {
  for (const std::string &Name : LocaleCharsets()) {
    SCOPED_TRACE(Name);
    const ConsoleCharset *Charset = FindConsoleCharset(Name);
    ASSERT_NE(Charset, nullptr);
    iconv_t Converter = iconv_open(Name.c_str(), "UTF-8");
    ASSERT_NE(Converter, reinterpret_cast<iconv_t>(-1));
    for (unsigned Byte = 0x80; Byte < 256; ++Byte) {
      if (Byte == 0x98 || Name == "UTF-8")
        continue;
      std::string Utf8 = Cp1251ToUtf8(std::string(1, static_cast<char>(Byte)));
      std::string Shown = IconvChar(Converter, Utf8);
      std::string StandIn;
      AppendUtf8(StandIn, ConsoleStandIn(Cp1251Char(static_cast<unsigned char>(Byte))));
      if (Shown == "?" && StandIn != Utf8)
        Shown = IconvChar(Converter, StandIn);
      EXPECT_EQ(Utf8ToCharset(Utf8, *Charset), Shown) << "byte " << Byte;
    }
    iconv_close(Converter);
  }
}

TEST(Cp1251ToUtf8, EveryByteAsTheCLibraryConvertsIt) {
  iconv_t Converter = iconv_open("UTF-8", "CP1251");
  ASSERT_NE(Converter, reinterpret_cast<iconv_t>(-1));
  for (unsigned Byte = 0; Byte < 256; ++Byte) {
    if (Byte == 0x98)
      continue;
    EXPECT_EQ(Cp1251ToUtf8(std::string(1, static_cast<char>(Byte))), IconvByte(Converter, Byte))
        << "byte " << Byte;
  }
  iconv_close(Converter);
}

} // namespace
} // namespace zandrel
