#pragma once

// The system's text for an errno value, shared by the POSIX platform files.

#include <string>

namespace zandrel::platform {

std::string ErrnoText(int Code);
[[noreturn]] void RaiseSystemError(int Code);

} // namespace zandrel::platform
