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

// The arguments after the program's path, each quoted as the command-line
// rule reads it back.
std::string ParametersOf(const Command &Program) {
  std::string Parameters;
  for (std::size_t I = 1; I < Program.Arguments.size(); ++I) {
    if (I > 1)
      Parameters += ' ';
    Parameters += QuoteParameter(Program.Arguments[I]);
  }
  return Parameters;
}

// A started program inherits our environment: its variables go there first.
void TakeEnvironment(const Command &Program) {
  for (const std::string &Set : Program.Environment) {
    std::size_t Equals = Set.find('=');
    SetEnvironmentVariableA(Set.substr(0, Equals).c_str(), Set.substr(Equals + 1).c_str());
  }
}

// Starts the program with our handles inheritable where Startup names them.
bool Start(const Command &Program, STARTUPINFOA &Startup, PROCESS_INFORMATION &Started) {
  TakeEnvironment(Program);
  std::string Line = QuoteParameter(Program.Arguments.front()) + " " + ParametersOf(Program);
  BOOL Inherit = (Startup.dwFlags & STARTF_USESTDHANDLES) != 0;
  return CreateProcessA(Program.Arguments.front().c_str(), Line.data(), nullptr, nullptr, Inherit,
                        0, nullptr, nullptr, &Startup, &Started) != 0;
}

// Waits for the started program and closes its handles; true when it
// exited with 0.
bool ExitedWithZero(PROCESS_INFORMATION &Started) {
  DWORD Code = 1;
  WaitForSingleObject(Started.hProcess, INFINITE);
  GetExitCodeProcess(Started.hProcess, &Code);
  CloseHandle(Started.hThread);
  CloseHandle(Started.hProcess);
  return Code == 0;
}

// The null device, inheritable, for a child's output that goes nowhere; an
// invalid handle, which the child takes as no stream, when it will not open.
HANDLE NullDevice() {
  SECURITY_ATTRIBUTES Inherited = {sizeof Inherited, nullptr, TRUE};
  // Shared both ways: every process writes the same device.
  return CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &Inherited,
                     OPEN_EXISTING, 0, nullptr);
}

} // namespace

std::optional<std::string> ArgumentAt(int, char **, std::size_t Index) {
  // The wide command line, as GetCommandLineA would lose what the code page
  // cannot spell; the arguments after the one asked for are never converted.
  std::vector<std::wstring> Arguments = CommandLineArguments(std::wstring_view(GetCommandLineW()));
  if (Index >= Arguments.size())
    return std::nullopt;
  return AnsiReplayPath(Arguments[Index]);
}

std::optional<std::string> ArgumentTextAt(int, char **, std::size_t Index) {
  std::vector<std::wstring> Arguments = CommandLineArguments(std::wstring_view(GetCommandLineW()));
  if (Index >= Arguments.size())
    return std::nullopt;
  return AnsiText(Arguments[Index]);
}

const bool RunsWindowsPrograms = true;

std::optional<std::string> FindOnPath(const std::string &Name) {
  char Found[MAX_PATH];
  DWORD Length = SearchPathA(nullptr, Name.c_str(), ".exe", MAX_PATH, Found, nullptr);
  if (Length == 0 || Length >= MAX_PATH)
    return std::nullopt;
  return std::string(Found, Length);
}

std::optional<std::string> StartFault(const std::string &Program) {
  DWORD Attributes = GetFileAttributesA(Program.c_str());
  DWORD Code = Attributes == INVALID_FILE_ATTRIBUTES ? GetLastError() : 0;
  // The shell would open a folder in Explorer, and a device is no program.
  if (Code == 0 && (Attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)))
    Code = ERROR_ACCESS_DENIED;
  if (Code == 0)
    return std::nullopt;
  return texts::SystemErrorText(Code, SystemMessage(Code));
}

void StartDetached(const Command &Program) {
  TakeEnvironment(Program);
  INT_PTR Answer = reinterpret_cast<INT_PTR>(
      ShellExecuteA(nullptr, nullptr, Program.Arguments.front().c_str(),
                    ParametersOf(Program).c_str(), nullptr, SW_SHOWNORMAL));
  if (Answer <= 32)
    RaiseSystemError(SystemErrorOfShell(Answer));
}

bool RunToCompletion(const Command &Program) {
  HANDLE Null = NullDevice();
  STARTUPINFOA Startup = {};
  Startup.cb = sizeof Startup;
  Startup.dwFlags = STARTF_USESTDHANDLES;
  Startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  Startup.hStdOutput = Null;
  Startup.hStdError = Null;
  PROCESS_INFORMATION Started = {};
  bool Done = Start(Program, Startup, Started) && ExitedWithZero(Started);
  CloseHandle(Null);
  return Done;
}

std::optional<std::string> OutputOf(const Command &Program, std::size_t Limit) {
  // Only the writing end is inherited: the child's end of file is ours.
  SECURITY_ATTRIBUTES Inherited = {sizeof Inherited, nullptr, TRUE};
  HANDLE Read = nullptr, Write = nullptr;
  if (!CreatePipe(&Read, &Write, &Inherited, 0))
    return std::nullopt;
  SetHandleInformation(Read, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA Startup = {};
  Startup.cb = sizeof Startup;
  Startup.dwFlags = STARTF_USESTDHANDLES;
  Startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  Startup.hStdOutput = Write;
  HANDLE Null = NullDevice();
  Startup.hStdError = Null;
  PROCESS_INFORMATION Started = {};
  bool Ran = Start(Program, Startup, Started);
  CloseHandle(Write);
  CloseHandle(Null);
  std::string Output;
  char Buffer[4096];
  DWORD Got = 0;
  while (Ran && Output.size() <= Limit && ReadFile(Read, Buffer, sizeof Buffer, &Got, nullptr) &&
         Got > 0)
    Output.append(Buffer, Got);
  // Closed before the wait: a program with more to write fails to.
  CloseHandle(Read);
  if (!Ran || !ExitedWithZero(Started) || Output.size() > Limit)
    return std::nullopt;
  return Output;
}

} // namespace zandrel::platform
