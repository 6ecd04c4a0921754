#include "text/console_charsets.h"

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

// One Windows-1251 byte as iconv gives it in Charset, '?' where it fails.
std::string IconvByte(iconv_t Converter, unsigned Byte) {
  char In[1] = {static_cast<char>(Byte)};
  char Out[16] = {};
  char *InPtr = In, *OutPtr = Out;
  std::size_t InLeft = 1, OutLeft = sizeof Out;
  iconv(Converter, nullptr, nullptr, nullptr, nullptr);
  if (iconv(Converter, &InPtr, &InLeft, &OutPtr, &OutLeft) == static_cast<std::size_t>(-1) ||
      iconv(Converter, nullptr, nullptr, &OutPtr, &OutLeft) == static_cast<std::size_t>(-1))
    return "?";
  return std::string(Out, static_cast<std::size_t>(OutPtr - Out));
}

// Every byte of every charset against the C library's own converter.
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
                IconvByte(Converter, Byte))
          << "byte " << Byte;
    iconv_close(Converter);
  }
}

} // namespace
} // namespace zandrel
