#pragma once

// Wide texts from the system, in the ANSI code page our texts use.

#include <string>
#include <string_view>

namespace zandrel::platform {

// The text in the ANSI code page. A path the code page cannot spell is
// given in its short 8.3 form, which names the same file in ASCII, when the
// file exists and has one; otherwise the code page's best effort.
std::string NarrowPath(std::wstring_view Wide);

std::wstring WidePath(std::string_view Narrow);

} // namespace zandrel::platform
