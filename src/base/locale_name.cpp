#include "base/locale_name.h"

#include "base/case_fold.h"

#include <string>

namespace zandrel {

std::string_view CtypeLocaleName(const char *LcAll, const char *LcCtype, const char *Lang) {
  for (const char *Name : {LcAll, LcCtype, Lang})
    if (Name && *Name)
      return Name;
  return "";
}

bool NamesUtf8Console(std::string_view Name) {
  if (Name.empty() || Name == "C" || Name == "POSIX")
    return true;
  // language[_territory][.codeset][@modifier]; a path names locale files.
  std::size_t Dot = Name.find('.');
  if (Name.find('/') != std::string_view::npos || Dot == std::string_view::npos)
    return false;
  std::string_view Codeset = Name.substr(Dot + 1);
  Codeset = Codeset.substr(0, Codeset.find('@'));
  // The C library compares codesets by their letters and digits alone,
  // ignoring case.
  std::string Normal;
  for (char C : Codeset) {
    if ((C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9'))
      Normal += AsciiLower(C);
  }
  return Normal == "utf8";
}

} // namespace zandrel
