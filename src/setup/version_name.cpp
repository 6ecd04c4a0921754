#include "setup/version_name.h"

#include "text/trim.h"

#include <algorithm>

namespace zandrel {

std::string RowNameFromVersionText(std::string_view Text) {
  std::size_t Mark = Text.find("v.");
  if (Mark != std::string_view::npos)
    Text.remove_prefix(Mark + 2);
  return std::string(Trim(Text.substr(0, Text.find('#'))));
}

bool IsRowName(std::string_view Name) {
  // Not the C library's isalnum: its answer depends on the locale.
  auto Allowed = [](char C) {
    return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || C == '.' ||
           C == ' ' || C == '_' || C == '-';
  };
  return !Name.empty() && Name.size() <= MaxRowNameLength &&
         std::all_of(Name.begin(), Name.end(), Allowed);
}

} // namespace zandrel
