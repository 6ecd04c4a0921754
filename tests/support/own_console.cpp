// Test helper: runs a program in a console of its own, as the shell does for
// a console program opened from the file manager, but with our standard
// handles as its own, so that a test can read its output and answer it.
// Usage: own_console <program> [<argument>]; without an argument the program
// is started as a double click on it starts it. Ends with the program's exit
// code.

#include "platform/win32_api.h"

#include <string>

int main(int Argc, char **Argv) {
  if (Argc != 2 && Argc != 3)
    return 2;
  std::string CommandLine = std::string("\"") + Argv[1] + "\"";
  if (Argc == 3)
    CommandLine += std::string(" \"") + Argv[2] + "\"";
  STARTUPINFOA Startup = {};
  Startup.cb = sizeof Startup;
  Startup.dwFlags = STARTF_USESTDHANDLES;
  Startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  Startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  Startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION Process;
  if (!CreateProcessA(nullptr, CommandLine.data(), nullptr, nullptr, TRUE, CREATE_NEW_CONSOLE,
                      nullptr, nullptr, &Startup, &Process))
    return 3;
  WaitForSingleObject(Process.hProcess, INFINITE);
  DWORD Code = 4;
  GetExitCodeProcess(Process.hProcess, &Code);
  return static_cast<int>(Code);
}
