#pragma once

// The operating system's error codes (errno, GetLastError) as the program's
// errors; shared by the platform files of one system.

#include <string>

namespace zandrel::platform {

// The system's message for a code, trimmed; a plain fallback when the
// system has none.
std::string SystemMessage(unsigned long Code);

// Raises "System Error.  Code: N." with the system's message.
[[noreturn]] void RaiseSystemError(unsigned long Code);

} // namespace zandrel::platform
