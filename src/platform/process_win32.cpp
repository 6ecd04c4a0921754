#include "platform/platform.h"

#include "base/command_line.h"
#include "base/error.h"
#include "base/texts.h"
#include "platform/system_error.h"
#include "platform/win32_api.h"

namespace zandrel::platform {
namespace {

// ShellExecuteA answers 32 or less on failure, with codes of its own above
// the plain system ones.
DWORD SystemErrorOfShell(INT_PTR Answer) {
  switch (Answer) {
  case 0:
    return ERROR_OUTOFMEMORY;
  case SE_ERR_SHARE:
    return ERROR_SHARING_VIOLATION;
  case SE_ERR_ASSOCINCOMPLETE:
  case SE_ERR_NOASSOC:
    return ERROR_NO_ASSOCIATION;
  case SE_ERR_DDETIMEOUT:
  case SE_ERR_DDEFAIL:
  case SE_ERR_DDEBUSY:
    return ERROR_DDE_FAIL;
  case SE_ERR_DLLNOTFOUND:
    return ERROR_DLL_NOT_FOUND;
  default:
    return static_cast<DWORD>(Answer);
  }
}

} // namespace

std::optional<std::string> FirstArgument(int, char **) {
  // The wide command line, as GetCommandLineA would lose what the code page
  // cannot spell.
  std::optional<std::wstring> Argument = FirstCommandLineArgument(GetCommandLineW());
  if (!Argument)
    return std::nullopt;
  return AnsiPath(*Argument, 0);
}

ClientView ViewOfClient(const std::string &, const std::string &Replay) {
  return {GetTempPath(), Replay};
}

void StartClient(const std::string &Exe, const std::string &Replay) {
  std::string Parameters = QuoteParameter(Replay);
  INT_PTR Answer = reinterpret_cast<INT_PTR>(
      ShellExecuteA(nullptr, nullptr, Exe.c_str(), Parameters.c_str(), nullptr, SW_SHOWNORMAL));
  if (Answer <= 32)
    RaiseSystemError(SystemErrorOfShell(Answer));
}

} // namespace zandrel::platform
