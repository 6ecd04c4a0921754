#include "platform/platform.h"

#include "base/error.h"
#include "base/texts.h"
#include "platform/system_error.h"
#include "platform/win32_api.h"

namespace zandrel::platform {
namespace {

// The system's error of the failed write, ERROR_DISK_FULL for a write that
// wrote nothing; 0 when all is on the disk.
DWORD WriteAllOf(HANDLE File, std::string_view Bytes) {
  unsigned long Code = 0;
  if (!WriteAll(reinterpret_cast<std::intptr_t>(File), Bytes, Code))
    return Code != 0 ? Code : ERROR_DISK_FULL;
  return FlushFileBuffers(File) ? 0 : GetLastError();
}

} // namespace

void CheckWritable(const std::string &Path) {
  // The read-only mark is the player's word, whoever runs us.
  DWORD Attributes = GetFileAttributesA(Path.c_str());
  if (Attributes != INVALID_FILE_ATTRIBUTES && (Attributes & FILE_ATTRIBUTE_READONLY))
    RaiseCreateError(Path, ERROR_ACCESS_DENIED);
  // Opened for writing only to ask; others may go on reading it meanwhile.
  HANDLE File = CreateFileA(Path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (File == INVALID_HANDLE_VALUE) {
    DWORD Code = GetLastError();
    RaiseCreateError(Path, Code);
  }
  CloseHandle(File);
}

void ReplaceFileAtomically(const std::string &Path, std::string_view Bytes, const std::string &) {
  std::string Beside = Path + ".tmp";
  // The names beside the file are longer than it (wot_paths.ini.bak.tmp):
  // the wide calls take them where the ANSI ones stop at MAX_PATH.
  std::wstring WideBeside = LongWidePath(Beside);
  std::wstring WideTarget = LongWidePath(Path);
  // No sharing while it is incomplete; a stale file of an interrupted run
  // is overwritten.
  HANDLE File = CreateFileW(WideBeside.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (File == INVALID_HANDLE_VALUE) {
    DWORD Code = GetLastError();
    RaiseCreateError(Beside, Code);
  }
  DWORD Code = WriteAllOf(File, Bytes);
  CloseHandle(File);
  // A full disk is named with the file it stopped.
  if (Code != 0) {
    DeleteFileW(WideBeside.c_str());
    RaiseCreateError(Beside, Code);
  }
  if (!MoveFileExW(WideBeside.c_str(), WideTarget.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    Code = GetLastError();
    DeleteFileW(WideBeside.c_str());
    RaiseCreateError(Path, Code);
  }
}

} // namespace zandrel::platform
