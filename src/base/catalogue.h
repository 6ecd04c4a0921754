#pragma once

// A language's texts, and what is checked of them while the program is
// compiled (see languages.h).

#include "base/code_page_letters.h"
#include "base/text_ids.h"
#include "base/utf8.h"

#include <cstddef>
#include <string_view>

namespace zandrel::texts {

// One text, in UTF-8.
struct Entry {
  Id Which;
  std::string_view Utf8;
};

// A language: the names it is chosen by (the language part of a POSIX
// locale or of a LANGUAGE entry, "ru"), the primary language ids of
// Windows (PRIMARYLANGID of a LANGID) it is chosen by, its letters, and
// every text, in the order of Id.
struct Catalogue {
  std::string_view Names[4];
  unsigned short LangIds[4];
  zandrel::Letters Spelling;
  Entry Texts[Count];
};

// The placeholders a text holds, one bit for each of {1} to {9}.
consteval unsigned PlaceholdersOf(std::string_view Text) {
  unsigned Bits = 0;
  for (std::size_t I = Text.find('{'); I != std::string_view::npos; I = Text.find('{', I + 1))
    if (I + 2 < Text.size() && Text[I + 1] >= '1' && Text[I + 1] <= '9' && Text[I + 2] == '}')
      Bits |= 1u << (Text[I + 1] - '1');
  return Bits;
}

consteval bool Spells(Letters Spelling, std::string_view Text) {
  for (std::size_t Pos = 0; Pos < Text.size();) {
    if (Text[Pos] > 0) {
      ++Pos;
      continue;
    }
    char32_t Char = NextUtf8Char(Text, Pos);
    if (Char >= NotUtf8 || !HasLetter(Spelling, Char))
      return false;
  }
  return true;
}

// Text I of a language as it must be: there, in order, spelt in the
// language's letters, with the placeholders of the program's own language's
// text. Fails to compile otherwise, naming the fault; each text is checked
// on its own (see texts.cpp), as the compiler bounds the work of one check.
consteval bool IsSound(const Catalogue &Language, const Catalogue &Own, std::size_t I) {
  const Entry &Each = Language.Texts[I];
  if (Each.Which != I)
    throw "a text is missing or out of order";
  if (!Spells(Language.Spelling, Each.Utf8))
    throw "a text has a letter its language's code page lacks";
  if (PlaceholdersOf(Each.Utf8) != PlaceholdersOf(Own.Texts[I].Utf8))
    throw "a text's placeholders differ from the Russian one's";
  return !Language.Names[0].empty();
}

} // namespace zandrel::texts
