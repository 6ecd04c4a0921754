#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

// The client version in a text that names it, as replays and version.xml
// do ("World of Tanks v.1.26.0.0 #497"): what follows the first Mark, cut
// at '#', trimmed. A text without Mark, or an empty Mark, is cut and
// trimmed the same way.
std::string CutVersion(std::string_view Text, std::string_view Mark);

// The numbers in a name, in order ("Proton 5.13" gives 5, 13;
// "PROTON_LG_9-5-1" 9, 5, 1); each capped at 99999999, so that a long run
// of digits stays large.
std::vector<unsigned long> NumbersInName(std::string_view Name);

} // namespace zandrel
