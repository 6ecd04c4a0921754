/*
 * Turns the program's texts into bytes for a console that may not use UTF-8. ConsoleCharsetFor
 * settles on a table row from the locale, and the converters then use that row. UTF-8 input for
 * another charset goes through Windows-1251 first, so one set of tables serves both kinds of text.
 */
#include "base/console_charsets.h"

#include "base/locale_name.h"
#include "base/utf8.h"

namespace zandrel {

struct ConsoleCharset {
  char Name[16];
  unsigned Width;
  char Slots[128 * 4 + 1];
};

namespace {

constexpr ConsoleCharset Charsets[] = {
#include "base/console_charsets.inc"
};

} // namespace

const ConsoleCharset *FindConsoleCharset(std::string_view Name) {
  for (const ConsoleCharset &Charset : Charsets)
    if (Name == Charset.Name)
      return &Charset;
  return nullptr;
}

const ConsoleCharset &ConsoleCharsetFor(const char *LcAll, const char *LcCtype, const char *Lang,
                                        const std::function<std::string()> &CodesetOfLocale) {
  // Dereferenced unchecked, so the table must keep an entry named exactly UTF-8.
  const ConsoleCharset &Utf8 = *FindConsoleCharset("UTF-8");
  if (NamesUtf8Console(CtypeLocaleName(LcAll, LcCtype, Lang)))
    return Utf8;
  const ConsoleCharset *Found = FindConsoleCharset(CodesetOfLocale());
  return Found ? *Found : Utf8;
}

std::string Cp1251ToCharset(std::string_view Text, const ConsoleCharset &Charset) {
  std::string Result;
  Result.reserve(Text.size() * Charset.Width);
  for (char Byte : Text) {
    unsigned char Code = static_cast<unsigned char>(Byte);
    if (Code < 0x80) {
      Result += Byte;
      continue;
    }
    // With Width 3, byte 0xC0 takes the three bytes from offset 192; a shorter sequence ends at
    // its first zero.
    std::string_view Slot(Charset.Slots + (Code - 0x80) * Charset.Width, Charset.Width);
    Result += Slot.substr(0, Slot.find('\0'));
  }
  return Result;
}

std::string Utf8ToCharset(std::string_view Text, const ConsoleCharset &Charset) {
  if (std::string_view(Charset.Name) == "UTF-8")
    return std::string(Text);
  return Cp1251ToCharset(Utf8ToCp1251(Text), Charset);
}

} // namespace zandrel
