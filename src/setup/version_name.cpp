#include "setup/version_name.h"

#include "text/version_text.h"

namespace zandrel {

std::string RowNameFromVersionText(std::string_view Text) { return CutVersion(Text, "v."); }

} // namespace zandrel
