#pragma once

#include <string_view>

namespace zandrel {

// Equality of two Windows-1251 texts ignoring letter case: Latin letters
// and every Cyrillic letter of the code page fold to their lower case.
bool EqualIgnoringCase1251(std::string_view A, std::string_view B);

} // namespace zandrel
