#include "setup/version_name.h"

#include "text/trim.h"

namespace zandrel {

std::string RowNameFromVersionText(std::string_view Text) {
  std::size_t Mark = Text.find("v.");
  if (Mark != std::string_view::npos)
    Text.remove_prefix(Mark + 2);
  return std::string(Trim(Text.substr(0, Text.find('#'))));
}

} // namespace zandrel
