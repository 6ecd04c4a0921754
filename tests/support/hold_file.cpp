// Test helper: holds a file open as another program would, until a line or
// the end of standard input arrives. Usage: hold_file <path> none|read
// Prints "ready" once the file is open.

#include "platform/win32_api.h"

#include <cstdio>
#include <cstring>

int main(int Argc, char **Argv) {
  if (Argc != 3)
    return 2;
  DWORD Share = std::strcmp(Argv[2], "read") == 0 ? FILE_SHARE_READ : 0;
  HANDLE File = CreateFileA(Argv[1], GENERIC_READ | GENERIC_WRITE, Share, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (File == INVALID_HANDLE_VALUE) {
    std::printf("failed %lu\n", GetLastError());
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  std::getchar();
  CloseHandle(File);
  return 0;
}
