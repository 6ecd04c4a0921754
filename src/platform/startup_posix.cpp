#include "platform/platform.h"

namespace zandrel::platform {

// The programs are linked statically and load no library.
void RestrictDllSearch() {}

} // namespace zandrel::platform
