#include "platform/platform.h"

#include "base/console_charsets.h"
#include "base/language.h"
#include "base/utf8.h"
#include "platform/win32_api.h"

#include <algorithm>

namespace zandrel::platform {

const bool NarrowTextIsUtf8 = false;

namespace {

// A line of a UTF-8 paths file in the ANSI code page; a row's path the code
// page cannot spell in its short form, which names the same file.
std::string NarrowLine(std::wstring_view Line) {
  std::size_t Equals = Line.find(L'=');
  if (Equals == std::wstring_view::npos)
    return AnsiText(Line);
  return AnsiText(Line.substr(0, Equals + 1)) + NarrowPath(Line.substr(Equals + 1));
}

} // namespace

std::string NarrowFromTextFile(std::string Bytes) {
  // Notepad's UTF-8 starts with the mark; any other file is in the ANSI code
  // page, as the program is.
  if (Bytes.rfind(Utf8Mark, 0) != 0)
    return Bytes;
  std::wstring Wide = WideText(std::string_view(Bytes).substr(Utf8Mark.size()), CP_UTF8);
  std::string Narrow;
  for (std::size_t Start = 0; Start <= Wide.size();) {
    std::size_t End = std::min(Wide.find_first_of(L"\r\n", Start), Wide.size());
    Narrow += NarrowLine(std::wstring_view(Wide).substr(Start, End - Start));
    if (End < Wide.size())
      Narrow += static_cast<char>(Wide[End]);
    Start = End + 1;
  }
  return Narrow;
}

std::string NarrowFromUtf8(std::string_view Utf8, bool &Exact) {
  std::wstring Wide = WideText(Utf8, CP_UTF8);
  std::string Narrow = AnsiText(Wide);
  Exact = WideText(Narrow, CP_ACP) == Wide;
  return Narrow;
}

std::string Utf8FromNarrow(std::string_view Narrow) {
  std::wstring Wide = WideText(Narrow, CP_ACP);
  if (Wide.empty())
    return {};
  int Size = WideCharToMultiByte(CP_UTF8, 0, Wide.data(), static_cast<int>(Wide.size()), nullptr, 0,
                                 nullptr, nullptr);
  std::string Utf8(static_cast<std::size_t>(std::max(Size, 0)), '\0');
  if (Size > 0)
    WideCharToMultiByte(CP_UTF8, 0, Wide.data(), static_cast<int>(Wide.size()), Utf8.data(), Size,
                        nullptr, nullptr);
  return Utf8;
}

bool SameTextIgnoringCase(std::string_view A, std::string_view B) {
  return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, A.data(), static_cast<int>(A.size()),
                        B.data(), static_cast<int>(B.size())) == CSTR_EQUAL;
}

std::string StrToOem(std::string_view Text) {
  std::string Result(Text);
  if (!Result.empty())
    CharToOemBuffA(Result.data(), Result.data(), static_cast<DWORD>(Result.size()));
  // The OEM code page of Ukrainian Windows, 866, lacks і and ґ: their
  // look-alikes stand in, not "?".
  for (std::size_t I = 0; I < Result.size(); ++I) {
    wchar_t Wide = 0;
    if (Result[I] != '?' || Text[I] == '?' ||
        MultiByteToWideChar(CP_ACP, 0, &Text[I], 1, &Wide, 1) != 1)
      continue;
    wchar_t StandIn = static_cast<wchar_t>(ConsoleStandIn(Wide));
    BOOL Lacks = FALSE;
    char Oem = '?';
    if (StandIn != Wide &&
        WideCharToMultiByte(CP_OEMCP, 0, &StandIn, 1, &Oem, 1, nullptr, &Lacks) == 1 && !Lacks)
      Result[I] = Oem;
  }
  return Result;
}

Language UserLanguage() {
  // Decided once for the run.
  static const Language Decided = LanguageFromLangId(GetUserDefaultUILanguage());
  return Decided;
}

} // namespace zandrel::platform
