#include "platform/platform.h"

#include "platform/win32_api.h"

#include <string>

namespace zandrel::platform {

void RestrictDllSearch() {
  // Looked up rather than imported: without the loader update
  // (KB2533623) kernel32 lacks it, and a missing import would stop the
  // program from starting at all.
  using SetDefaultDllDirectoriesFunction = BOOL(WINAPI *)(DWORD);
  auto Restrict = ExportedFunction<SetDefaultDllDirectoriesFunction>(
      GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories");
  if (Restrict)
    Restrict(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

HMODULE LoadSystemLibrary(const wchar_t *Name) {
  // By its full path: for a bare name the system gives a DLL of that name
  // already in the process, wherever it was loaded from.
  wchar_t Folder[MAX_PATH];
  UINT Length = GetSystemDirectoryW(Folder, MAX_PATH);
  if (Length == 0 || Length >= MAX_PATH)
    return nullptr;
  std::wstring Path = std::wstring(Folder, Length) + L'\\' + Name;
  // What it loads in turn comes from the system folder too. Without the
  // loader update that flag is refused as an invalid parameter; the older
  // one searches the DLL's own folder first.
  HMODULE Module = LoadLibraryExW(Path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (Module || GetLastError() != ERROR_INVALID_PARAMETER)
    return Module;
  return LoadLibraryExW(Path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

} // namespace zandrel::platform
