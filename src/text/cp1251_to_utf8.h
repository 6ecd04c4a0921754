#pragma once

#include <string>
#include <string_view>

namespace zandrel {

// Windows-1251 text as UTF-8. 0x98, the one byte without a character in
// the code page, shows as '?'.
std::string Cp1251ToUtf8(std::string_view Text);

} // namespace zandrel
