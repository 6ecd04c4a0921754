#include "platform/system_error.h"

#include "base/error.h"
#include "base/texts.h"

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

} // namespace zandrel::platform
