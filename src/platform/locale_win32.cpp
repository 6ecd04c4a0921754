#include "platform/platform.h"

#include "base/cp1251.h"
#include "base/language.h"
#include "platform/win32_api.h"

namespace zandrel::platform {

const bool NarrowTextIsUtf8 = false;

std::string NarrowFromTextFile(std::string Bytes) { return Bytes; }

bool SameTextIgnoringCase(std::string_view A, std::string_view B) {
  return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, A.data(), static_cast<int>(A.size()),
                        B.data(), static_cast<int>(B.size())) == CSTR_EQUAL;
}

std::string StrToOem(std::string_view Text) {
  std::string Result(Text);
  if (!Result.empty())
    CharToOemBuffA(Result.data(), Result.data(), static_cast<DWORD>(Result.size()));
  return Result;
}

Language UserLanguage() {
  // Decided once for the run.
  static const Language Decided = LanguageFromLangId(GetUserDefaultUILanguage());
  return Decided;
}

} // namespace zandrel::platform
