/*
 * Converts between the system's UTF-16 text and the ANSI code page. NarrowPath tries an exact
 * conversion, then the exact conversion of the file's short name, and settles for an approximate
 * spelling last. Each conversion calls the system twice, first for the length, then for the text.
 */
#include "platform/win32_narrow.h"

#include "platform/win32_api.h"

#include <optional>

namespace zandrel::platform {
namespace {

// nullopt when a character has no byte of its own in the code page.
std::optional<std::string> ToAnsi(std::wstring_view Wide) {
  // The conversion call rejects a zero length, which would otherwise look like a failure.
  if (Wide.empty())
    return std::string();
  int Length = static_cast<int>(Wide.size());
  BOOL Lossy = FALSE;
  // Without this flag a look-alike could pass as exact, such as "l" for "ł" in code page 1252.
  int Needed = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, Wide.data(), Length, nullptr, 0,
                                   nullptr, &Lossy);
  std::string Text(static_cast<std::size_t>(Needed), '\0');
  if (Needed == 0 || Lossy ||
      WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, Wide.data(), Length, Text.data(), Needed,
                          nullptr, &Lossy) != Needed ||
      Lossy)
    return std::nullopt;
  return Text;
}

std::string BestFit(std::wstring_view Wide) {
  int Length = static_cast<int>(Wide.size());
  int Needed = WideCharToMultiByte(CP_ACP, 0, Wide.data(), Length, nullptr, 0, nullptr, nullptr);
  std::string Text(static_cast<std::size_t>(Needed), '\0');
  WideCharToMultiByte(CP_ACP, 0, Wide.data(), Length, Text.data(), Needed, nullptr, nullptr);
  return Text;
}

} // namespace

std::string NarrowPath(std::wstring_view Wide) {
  if (std::optional<std::string> Exact = ToAnsi(Wide))
    return *Exact;
  std::wstring Full(Wide);
  DWORD Needed = GetShortPathNameW(Full.c_str(), nullptr, 0);
  if (Needed != 0) {
    std::wstring Short(Needed, L'\0');
    DWORD Length = GetShortPathNameW(Full.c_str(), Short.data(), Needed);
    // On success Length leaves out the terminator that Needed counts: 5 against 6 for "C:\AB".
    // Zero or a larger value means failure, and the emptied string leads to BestFit.
    Short.resize(Length < Needed ? Length : 0);
    if (std::optional<std::string> Ascii = Short.empty() ? std::nullopt : ToAnsi(Short))
      return *Ascii;
  }
  return BestFit(Wide);
}

std::wstring WidePath(std::string_view Narrow) {
  int Length = static_cast<int>(Narrow.size());
  int Needed = MultiByteToWideChar(CP_ACP, 0, Narrow.data(), Length, nullptr, 0);
  std::wstring Wide(static_cast<std::size_t>(Needed), L'\0');
  MultiByteToWideChar(CP_ACP, 0, Narrow.data(), Length, Wide.data(), Needed);
  return Wide;
}

} // namespace zandrel::platform
