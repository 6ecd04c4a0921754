/*
 * Narrows a view of the text step by step and copies the version that is left.
 */
#include "text/version_text.h"

#include "text/trim.h"

namespace zandrel {

std::string CutVersion(std::string_view Text, std::string_view Mark) {
  if (std::size_t At = Text.find(Mark); At != std::string_view::npos)
    Text.remove_prefix(At + Mark.size());
  return std::string(Trim(Text.substr(0, Text.find('#'))));
}

} // namespace zandrel
