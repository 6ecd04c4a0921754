/*
 * Cuts a version out of a longer text and splits names into capped numbers, keeping no state
 * between calls.
 */
#include "text/version_text.h"

#include "text/trim.h"

#include <algorithm>

namespace zandrel {

std::string CutVersion(std::string_view Text, std::string_view Mark) {
  if (std::size_t At = Text.find(Mark); At != std::string_view::npos)
    Text.remove_prefix(At + Mark.size());
  return std::string(Trim(Text.substr(0, Text.find('#'))));
}

std::vector<unsigned long> NumbersInName(std::string_view Name) {
  std::vector<unsigned long> Numbers;
  bool InNumber = false;
  for (char C : Name) {
    if (C < '0' || C > '9') {
      InNumber = false;
      continue;
    }
    if (!InNumber)
      Numbers.push_back(0);
    InNumber = true;
    // Capping after each digit keeps the next step at 99999999 * 10 + 9 = 999999999 or less, which
    // fits a 32-bit unsigned long.
    Numbers.back() =
        std::min(Numbers.back() * 10 + static_cast<unsigned long>(C - '0'), 99999999ul);
  }
  return Numbers;
}

} // namespace zandrel
