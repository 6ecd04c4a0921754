/*
 * Counts text in letters and turns letter positions back into bytes, so that ShortenedPath can cut
 * the middle out of a path only where a letter starts.
 */
#include "text/letters.h"

#include "base/language.h"

#include <algorithm>

namespace zandrel {
namespace {

constexpr std::string_view Ellipsis = "...";

bool StartsLetter(char Byte) {
  return !platform::NarrowTextIsUtf8 || (static_cast<unsigned char>(Byte) & 0xC0) != 0x80;
}

// The letters of a path's start worth keeping: its first name and the
// separators about it ("C:\\", "/home/").
std::size_t StartLetters(std::string_view Path) {
  auto Separator = [](char C) { return C == '/' || C == '\\'; };
  std::size_t Byte = 0;
  while (Byte < Path.size() && Separator(Path[Byte]))
    ++Byte;
  while (Byte < Path.size() && !Separator(Path[Byte]))
    ++Byte;
  // The extra byte takes in the separator after the name, and min covers a path that ends with it:
  // "/home/a" gives 6.
  return Letters(Path.substr(0, std::min(Byte + 1, Path.size())));
}

} // namespace

std::size_t Letters(std::string_view Text) {
  return static_cast<std::size_t>(std::count_if(Text.begin(), Text.end(), StartsLetter));
}

std::size_t ByteOfLetter(std::string_view Text, std::size_t Letter) {
  for (std::size_t Byte = 0; Byte < Text.size(); ++Byte)
    if (StartsLetter(Text[Byte]) && Letter-- == 0)
      return Byte;
  return Text.size();
}

std::string ShortenedPath(std::string_view Path, std::size_t Width) {
  std::size_t Length = Letters(Path);
  if (Length <= Width)
    return std::string(Path);
  if (Width <= Ellipsis.size())
    return std::string(Ellipsis.substr(0, Width));
  std::size_t Room = Width - Ellipsis.size();
  std::size_t Start = std::min(StartLetters(Path), Room / 2);
  // With 30 letters, Width 20 and a start of "/home/", Room is 17: 6 letters, the dots, then the
  // last 11, from letter 19. Length exceeds Room here, so the subtraction cannot wrap.
  return std::string(Path.substr(0, ByteOfLetter(Path, Start))) + std::string(Ellipsis) +
         std::string(Path.substr(ByteOfLetter(Path, Length - (Room - Start))));
}

} // namespace zandrel
