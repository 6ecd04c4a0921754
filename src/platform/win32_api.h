#pragma once

// The one way in to <windows.h>.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
// Windows Vista, the oldest system the program runs on. A standard header
// may have set the compiler's default already, so it is replaced, not just
// supplied.
#undef _WIN32_WINNT
#define _WIN32_WINNT 0x0600
#include <windows.h>

#include <shellapi.h>
#include <winver.h>

// Our own services share these names; we call the A forms explicitly.
#undef GetTempPath
#undef CreateFile
#undef DeleteFile

#include "base/replay_copies.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zandrel::platform {

// For the win32 twins: a path the system gave in wide form, as the ANSI file
// functions can take it with Room characters appended: itself when the code
// page spells it and it fits, else its short 8.3 form. A path that names
// nothing comes back with "?" for what the code page cannot spell, so that
// it names nothing still. An existing path with no usable form raises the
// error that says why (too long, or not in the code page).
std::string AnsiPath(std::wstring_view Path, std::size_t Room);

// AnsiPath for the replay's path, which where the code page lacks its
// letters and no short form spells it is read from a copy in the temporary
// folder (see replay_copies.h): the copy's path. Raises AnsiPath's errors
// otherwise, and when no copy can be made.
std::string AnsiReplayPath(std::wstring_view Path);

// A new link to the file, or a copy, in the temporary folder, named as
// replay_copies.h says: its path in the ANSI code page; nullopt when none
// can be made there. Raises GetTempPath's errors.
std::optional<std::string> CopyInTempFolder(std::wstring_view Path);

// AnsiPath's form with no room asked for, and never an error: a path with no
// usable form comes back as the code page spells it, "?" for what it cannot
// spell. Never the code page's best fit: "Jose" for "José" could name another
// folder, where "?" names none.
std::string NarrowPath(std::wstring_view Path);

// A text that is no path, in the ANSI code page, "?" for what it cannot spell.
std::string AnsiText(std::wstring_view Text);

// A text in the code page (CP_ACP, CP_UTF8...) as UTF-16.
std::wstring WideText(std::string_view Text, UINT CodePage);
std::wstring WidePath(std::string_view Narrow);

// The DLL of that file name in the system folder (System32), never one of
// that name from elsewhere, even one already loaded; nullptr when it cannot
// be loaded. It stays loaded.
HMODULE LoadSystemLibrary(const wchar_t *Name);

// The exported function Name of the module as a Function pointer; nullptr
// when the module is null or lacks it.
template <typename Function> Function ExportedFunction(HMODULE Module, const char *Name) {
  if (!Module)
    return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void *>(GetProcAddress(Module, Name)));
}

// A narrow path as the wide file functions take it at any length: made full,
// in the extended-length form (\\?\C:\...).
std::wstring LongWidePath(std::string_view Narrow);

// LinkOrCopyFile for full paths in wide form, which name files the code
// page cannot spell.
NewEntry LinkOrCopyWide(const std::wstring &From, const std::wstring &To);

} // namespace zandrel::platform
