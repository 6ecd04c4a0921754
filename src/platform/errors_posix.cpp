#include "platform/system_error.h"

#include "base/error.h"
#include "base/texts.h"

#include <cerrno>
#include <cstring>

namespace zandrel::platform {

std::string SystemMessage(unsigned long Code) {
  char Buffer[256];
  // GNU strerror_r: returns the message, which need not be in Buffer.
  return texts::TrimOsMessage(strerror_r(static_cast<int>(Code), Buffer, sizeof Buffer));
}

[[noreturn]] void RaiseSystemError(unsigned long Code) {
  throw Error(texts::SystemErrorText(Code, SystemMessage(Code)));
}

FileFault FaultOf(unsigned long Code) {
  switch (Code) {
  case ENOENT:
  case ENOTDIR:
    return FileFault::NotFound;
  case 0:
  case ENOSPC:
  case EDQUOT:
  // The file grew past the largest the system or the user's limit allows.
  case EFBIG:
    return FileFault::NoSpace;
  case EACCES:
  case EPERM:
  case EROFS:
    return FileFault::NoRight;
  default:
    return FileFault::Other;
  }
}

} // namespace zandrel::platform
