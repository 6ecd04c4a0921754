#pragma once

#include <string>
#include <string_view>

namespace zandrel {

// The paths-file row name of a client from the text of its version.xml
// <version> element: what follows "v.", cut at '#', trimmed. This is the
// version its replays carry, as the launcher reads it: " v.1.37.0.0 #4001 "
// gives "1.37.0.0", "v.0.9.14 Common Test #84" gives "0.9.14 Common Test".
// A text without "v." is cut and trimmed the same way.
std::string RowNameFromVersionText(std::string_view Text);

// The longest row name a client's version gives.
inline constexpr std::size_t MaxRowNameLength = 64;

// Whether a row name made from a client's version can go into the paths
// file: 1 to MaxRowNameLength characters, each an ASCII letter or digit,
// '.', ' ', '_' or '-'. version.xml is anyone's text: a line break or an
// '=' in it would write rows of its own.
bool IsRowName(std::string_view Name);

} // namespace zandrel
