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

} // namespace zandrel
