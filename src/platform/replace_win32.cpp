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

FileLock::FileLock(const std::string &APath, bool Create) : Path(APath) {
  // Shared every way: the file holds nothing, only its lock is taken in
  // turns. FILE_FLAG_OPEN_REPARSE_POINT: a link planted at the name is
  // opened itself, not followed. A new file takes its folder's rights.
  HANDLE File = CreateFileW(LongWidePath(Path).c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            Create ? OPEN_ALWAYS : OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (File == INVALID_HANDLE_VALUE) {
    Failure = GetLastError();
    return;
  }
  // Not opened for overlapped work: LockFileEx waits until the lock is free.
  OVERLAPPED Whole = {};
  if (!LockFileEx(File, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &Whole)) {
    Failure = GetLastError();
    CloseHandle(File);
    return;
  }
  Handle = reinterpret_cast<std::intptr_t>(File);
}

FileLock::~FileLock() {
  if (Handle == -1)
    return;
  // Released now: a lock left to the handle's closing may outlive it a while.
  HANDLE File = reinterpret_cast<HANDLE>(Handle);
  OVERLAPPED Whole = {};
  UnlockFileEx(File, 0, 1, 0, &Whole);
  CloseHandle(File);
}

void FileLock::Require() const {
  if (Handle == -1)
    RaiseCreateError(Path, Failure);
}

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
