/*
 * Turns Windows error codes into message text, exceptions and the coarser FileFault kinds.
 * RaiseSystemError builds its text from SystemMessage; FaultOf looks at the code alone.
 */
#include "platform/system_error.h"

#include "base/error.h"
#include "base/texts.h"
#include "platform/win32_api.h"

namespace zandrel::platform {

std::string SystemMessage(unsigned long Code) {
  char *Text = nullptr;
  // The system allocates the buffer, so it is copied and given back with LocalFree. Inserts are
  // ignored because no arguments are passed for placeholders such as %1.
  DWORD Length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                    FORMAT_MESSAGE_IGNORE_INSERTS,
                                nullptr, Code, 0, reinterpret_cast<char *>(&Text), 0, nullptr);
  if (Length == 0 || !Text)
    return texts::UnknownSystemError(Code);
  std::string Message(Text, Length);
  LocalFree(Text);
  return texts::TrimOsMessage(Message);
}

[[noreturn]] void RaiseSystemError(unsigned long Code) {
  throw Error(texts::SystemErrorText(Code, Code ? SystemMessage(Code) : std::string()));
}

FileFault FaultOf(unsigned long Code) {
  switch (Code) {
  case ERROR_FILE_NOT_FOUND:
  case ERROR_PATH_NOT_FOUND:
    return FileFault::NotFound;
  // Code 0 comes from a write that reported success but wrote nothing, which counts as a full
  // disk.
  case 0:
  case ERROR_DISK_FULL:
  case ERROR_HANDLE_DISK_FULL:
  case ERROR_FILE_TOO_LARGE:
    return FileFault::NoSpace;
  case ERROR_ACCESS_DENIED:
  case ERROR_WRITE_PROTECT:
    return FileFault::NoRight;
  default:
    return FileFault::Other;
  }
}

} // namespace zandrel::platform
