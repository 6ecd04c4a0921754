#pragma once

#include <string>
#include <string_view>

namespace zandrel {

// The text of a JSON string's bytes between its quotes, in UTF-8: the
// escapes \uXXXX (surrogate pairs joined), \" \\ \/ \b \f \n \r \t read;
// any other escape gives its character, a lone surrogate or a broken \u
// gives U+FFFD, and a backslash at the end is dropped. Every control
// character becomes a space, so that the text stays on one line. Other
// bytes are kept as they are.
std::string JsonStringText(std::string_view Raw);

// Text read from a replay as it is shown, on one line: every control
// character (below 0x20, and 0x7F) a space, as JsonStringText makes it, so
// that none reaches the terminal or the log. Other bytes are kept.
std::string OneLineText(std::string_view Text);

} // namespace zandrel
