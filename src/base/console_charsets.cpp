/*
 * Spells text in the character set of a console. The locale picks a row of a compiled-in table,
 * which gives the bytes for each Windows-1251 code from 0x80 up. UTF-8 text passes through
 * Windows-1251 on its way, unless the console itself takes UTF-8.
 */
#include "base/console_charsets.h"

#include "base/locale_name.h"
#include "base/utf8.h"

namespace zandrel {

// Slots holds 128 entries of Width bytes each, at most four, and a closing zero.
struct ConsoleCharset {
  char Name[16];
  unsigned Width;
  char Slots[128 * 4 + 1];
};

namespace {

constexpr ConsoleCharset Charsets[] = {
#include "base/console_charsets.inc"
};

// Code must be 0x80 or above. With Width 2, code 0xC0 starts at byte 128; a zero ends a spelling
// shorter than its slot.
std::string_view SlotOf(unsigned char Code, const ConsoleCharset &Charset) {
  std::string_view Slot(Charset.Slots + (Code - 0x80) * Charset.Width, Charset.Width);
  return Slot.substr(0, Slot.find('\0'));
}

} // namespace

char32_t ConsoleStandIn(char32_t Char) {
  switch (Char) {
  case U'і':
  case U'ї':
    return U'i';
  case U'І':
  case U'Ї':
    return U'I';
  case U'ґ':
    return U'г';
  case U'Ґ':
    return U'Г';
  case U'є':
    return U'е';
  case U'Є':
    return U'Е';
  default:
    return Char;
  }
}

const ConsoleCharset *FindConsoleCharset(std::string_view Name) {
  for (const ConsoleCharset &Charset : Charsets)
    if (Name == Charset.Name)
      return &Charset;
  return nullptr;
}

const ConsoleCharset &ConsoleCharsetFor(const char *LcAll, const char *LcCtype, const char *Lang,
                                        const std::function<std::string()> &CodesetOfLocale) {
  // The table must keep a row of this name, as the pointer is used unchecked.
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
    std::string_view Slot = SlotOf(Code, Charset);
    int StandIn = Cp1251Byte(ConsoleStandIn(Cp1251Char(Code)));
    if (Slot == "?" && StandIn >= 0 && StandIn < 0x80)
      Result += static_cast<char>(StandIn);
    else if (Slot == "?" && StandIn >= 0x80)
      Result += SlotOf(static_cast<unsigned char>(StandIn), Charset);
    else
      Result += Slot;
  }
  return Result;
}

std::string Utf8ToCharset(std::string_view Text, const ConsoleCharset &Charset) {
  // Returning early keeps characters that Windows-1251 lacks.
  if (std::string_view(Charset.Name) == "UTF-8")
    return std::string(Text);
  return Cp1251ToCharset(Utf8ToCp1251(Text), Charset);
}

} // namespace zandrel
