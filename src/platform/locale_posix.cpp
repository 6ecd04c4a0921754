#include "platform/platform.h"

#include "text/case_fold.h"
#include "text/console_charsets.h"

#include <clocale>
#include <cstdlib>
#include <langinfo.h>

namespace zandrel::platform {
namespace {

// The codeset of the user's locale, empty when it cannot be set. The
// process keeps the C locale: the user's is set only to be asked, then set
// back.
std::string CodesetOfUserLocale() {
  if (!std::setlocale(LC_CTYPE, ""))
    return {};
  std::string Codeset = nl_langinfo(CODESET);
  std::setlocale(LC_CTYPE, "C");
  return Codeset;
}

} // namespace

bool SameTextIgnoringCase(std::string_view A, std::string_view B) {
  return EqualIgnoringCase1251(A, B);
}

std::string StrToOem(std::string_view Text) {
  // Decided once for the run.
  static const ConsoleCharset &Charset = ConsoleCharsetFor(
      std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"), CodesetOfUserLocale);
  return Cp1251ToCharset(Text, Charset);
}

} // namespace zandrel::platform
