#pragma once

// The operating system's error codes (errno, GetLastError) as the program's
// errors; shared by the platform files of one system.

#include "base/error.h"
#include "base/texts.h"
#include "platform/platform.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zandrel::platform {

// The system's message for a code, trimmed; a plain fallback when the
// system has none.
std::string SystemMessage(unsigned long Code);

// Raises "System Error.  Code: N." with the system's message.
[[noreturn]] void RaiseSystemError(unsigned long Code);

// Writes all of Bytes to the open file or stream (a file descriptor, or a
// HANDLE on Windows); false with the system's code, or 0 when a write wrote
// nothing (a full disk), when it cannot.
bool WriteAll(std::intptr_t Handle, std::string_view Bytes, unsigned long &Code);

// What a code of the system says of a file (see FileFault); 0, a write
// that wrote nothing, is a full disk.
FileFault FaultOf(unsigned long Code);

// Raise the open or the create error: the file's full path and the
// system's message for Code (the create error with its advice).
[[noreturn]] inline void RaiseOpenError(const std::string &Path, unsigned long Code) {
  throw Error::OfFile(texts::OpenErrorText(FullPathName(Path), SystemMessage(Code)), FaultOf(Code));
}

[[noreturn]] inline void RaiseCreateError(const std::string &Path, unsigned long Code) {
  throw Error::OfFile(
      texts::CreateErrorText(FullPathName(Path), SystemMessage(Code), FaultOf(Code)),
      FaultOf(Code));
}

// A write to the file at Path that stopped short, with WriteAll's code.
[[noreturn]] inline void RaiseStreamWriteError(const std::string &Path, unsigned long Code) {
  throw Error::OfFile(texts::StreamWriteErrorText(FullPathName(Path), FaultOf(Code)),
                      FaultOf(Code));
}

} // namespace zandrel::platform
