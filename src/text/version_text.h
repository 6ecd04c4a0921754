#pragma once

#include <string>
#include <string_view>

namespace zandrel {

// The client version in a text that names it, as replays and version.xml
// do ("World of Tanks v.1.26.0.0 #497"): what follows the first Mark, cut
// at '#', trimmed. A text without Mark, or an empty Mark, is cut and
// trimmed the same way.
std::string CutVersion(std::string_view Text, std::string_view Mark);

} // namespace zandrel
