#include "platform/system_error.h"

#include "base/error.h"
#include "base/texts.h"
#include "platform/win32_api.h"

namespace zandrel::platform {

std::string SystemMessage(unsigned long Code) {
  char *Text = nullptr;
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

} // namespace zandrel::platform
