// Test helper: a DLL planted beside a program under the name of a system DLL,
// as a download could leave one. Loaded, it leaves "<its own path>.loaded"
// beside itself, holding "start" when it came with the program's start (an
// import) and "later" when it was loaded while the program ran.
// planted_dll.def exports it under the names a program takes from
// version.dll and xmllite.dll: each fails, as if there were nothing to read,
// so that a program that loads it still starts.

#include "platform/win32_api.h"

extern "C" DWORD WINAPI NoVersion() { return 0; }

extern "C" HRESULT WINAPI NoReader() { return E_FAIL; }

extern "C" BOOL WINAPI DllMain(HINSTANCE Module, DWORD Reason, LPVOID Static) {
  if (Reason != DLL_PROCESS_ATTACH)
    return TRUE;
  wchar_t Path[MAX_PATH + 8];
  DWORD Length = GetModuleFileNameW(Module, Path, MAX_PATH);
  if (Length == 0 || Length >= MAX_PATH)
    return TRUE;
  lstrcpyW(Path + Length, L".loaded");
  HANDLE Marker = CreateFileW(Path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (Marker == INVALID_HANDLE_VALUE)
    return TRUE;
  // The system tells an import from LoadLibrary by the third argument.
  const char *When = Static ? "start" : "later";
  DWORD Written = 0;
  WriteFile(Marker, When, lstrlenA(When), &Written, nullptr);
  CloseHandle(Marker);
  return TRUE;
}
