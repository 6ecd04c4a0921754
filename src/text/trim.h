#pragma once

#include <string>
#include <string_view>

namespace zandrel {

// Removes every byte of value 32 or less from both ends; bytes above 127
// are kept.
inline std::string_view Trim(std::string_view Text) {
  auto Blank = [](char C) { return static_cast<unsigned char>(C) <= 32; };
  while (!Text.empty() && Blank(Text.front()))
    Text.remove_prefix(1);
  while (!Text.empty() && Blank(Text.back()))
    Text.remove_suffix(1);
  return Text;
}

// A message from the operating system as the program shows it: at most 256
// characters, then every trailing byte <= 32 and every trailing full stop
// removed.
inline std::string TrimOsMessage(std::string Text) {
  if (Text.size() > 256)
    Text.resize(256);
  while (!Text.empty() && (static_cast<unsigned char>(Text.back()) <= 32 || Text.back() == '.'))
    Text.pop_back();
  return Text;
}

} // namespace zandrel
