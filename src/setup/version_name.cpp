#include "setup/version_name.h"

#include "text/version_text.h"

#include <algorithm>

namespace zandrel {

std::string RowNameFromVersionText(std::string_view Text) { return CutVersion(Text, "v."); }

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
