#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zandrel {

namespace platform {
// Whether the platform's narrow encoding is UTF-8 (elsewhere) or
// Windows-1251 (Windows). Set by the platform's locale service.
extern const bool NarrowTextIsUtf8;
} // namespace platform

// A fixed text written in UTF-8 in the source, kept both as it is and in
// Windows-1251, converted at compile time. Only ASCII and the Russian
// alphabet are accepted; anything else fails to compile. It reads as the
// platform's narrow text.
template <std::size_t N> struct Cp1251 {
  char Bytes[N] = {};
  std::size_t Size = 0;
  char Utf8Bytes[N] = {};

  consteval Cp1251(const char (&Utf8)[N]) {
    for (std::size_t I = 0; I < N; ++I)
      Utf8Bytes[I] = Utf8[I];
    for (std::size_t I = 0; I + 1 < N; ++I) {
      unsigned char Lead = static_cast<unsigned char>(Utf8[I]);
      if (Lead < 0x80) {
        Bytes[Size++] = static_cast<char>(Lead);
        continue;
      }
      unsigned char Next = static_cast<unsigned char>(Utf8[++I]);
      unsigned Code = ((Lead & 0x1Fu) << 6) | (Next & 0x3Fu);
      if (Code >= 0x410 && Code <= 0x44F)
        Bytes[Size++] = static_cast<char>(Code - 0x410 + 0xC0);
      else if (Code == 0x401)
        Bytes[Size++] = static_cast<char>(0xA8);
      else if (Code == 0x451)
        Bytes[Size++] = static_cast<char>(0xB8);
      else
        throw "not a Russian letter";
    }
  }

  constexpr std::string_view Ansi() const { return {Bytes, Size}; }
  constexpr std::string_view Utf8() const { return {Utf8Bytes, N - 1}; }
  operator std::string_view() const { return platform::NarrowTextIsUtf8 ? Utf8() : Ansi(); }
  std::string str() const { return std::string(std::string_view(*this)); }
};

} // namespace zandrel
