#include "platform/platform.h"

#include "base/case_fold.h"
#include "base/console_charsets.h"
#include "base/language.h"
#include "base/utf8.h"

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

const bool NarrowTextIsUtf8 = true;

std::string NarrowFromTextFile(std::string Bytes) {
  // Moved, not copied: a paths file may be large.
  return IsValidUtf8(Bytes) ? std::move(Bytes) : Cp1251ToUtf8(Bytes);
}

std::string NarrowFromUtf8(std::string_view Utf8, bool &Exact) {
  Exact = true;
  return std::string(Utf8);
}

std::string Utf8FromNarrow(std::string_view Narrow) { return std::string(Narrow); }

bool SameTextIgnoringCase(std::string_view A, std::string_view B) {
  if (IsValidUtf8(A) && IsValidUtf8(B))
    return EqualIgnoringCaseUtf8(A, B);
  return EqualIgnoringCaseUtf8(Utf8OrCp1251ToUtf8(A), Utf8OrCp1251ToUtf8(B));
}

std::string StrToOem(std::string_view Text) {
  // Decided once for the run.
  static const ConsoleCharset &Charset = ConsoleCharsetFor(
      std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"), CodesetOfUserLocale);
  return Utf8ToCharset(Text, Charset);
}

Language UserLanguage() {
  // Decided once for the run.
  static const Language Decided =
      LanguageFromEnvironment(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                              std::getenv("LC_MESSAGES"), std::getenv("LANG"));
  return Decided;
}

} // namespace zandrel::platform
