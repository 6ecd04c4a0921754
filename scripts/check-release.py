#!/usr/bin/env python3
"""Checks the 32-bit release exes as Windows meets them, with the mingw-w64
objdump: each a PE32 console program declared for Windows Vista (6.0), without
symbols or debug sections, importing only from DLLs Windows loads from its
system folder alone (its KnownDLLs, listed below), and only the functions
listed below for it. A DLL imported from anywhere else is searched for in
the program's folder first, where a download may have left one of that name:
such DLLs (version.dll, xmllite.dll) are loaded from the system folder when
needed instead. Every function is in Windows Vista (the newest,
GetTickCount64 and CompareStringOrdinal, came with it); a new import fails here until someone has
checked which Windows brought it and added it. Prints each exe's size.

    scripts/check-release.py build-win32/zandrel.exe build-win32/zandrel-setup.exe
"""

import os
import re
import subprocess
import sys

# The KnownDLLs of every Windows from Vista on that the programs could need
# (HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\KnownDLLs):
# Windows maps them from its own folder whatever the search order says.
KNOWN_DLLS = {"advapi32.dll", "comdlg32.dll", "gdi32.dll", "kernel32.dll", "msvcrt.dll",
              "ole32.dll", "oleaut32.dll", "rpcrt4.dll", "shell32.dll", "shlwapi.dll",
              "user32.dll", "ws2_32.dll"}

IMPORTS = {
    "KERNEL32.dll": """
        AddVectoredExceptionHandler CloseHandle CompareStringA CompareStringOrdinal CopyFileW
        CreateDirectoryA
        CreateEventA CreateFileA CreateHardLinkW CreatePipe CreateProcessA CreateSemaphoreA
        DeleteCriticalSection DeleteFileA DuplicateHandle EnterCriticalSection FindClose
        FindFirstFileW FindNextFileW FormatMessageA FreeLibrary GetACP GetCommandLineW
        GetConsoleProcessList GetConsoleScreenBufferInfo GetDriveTypeA GetEnvironmentVariableA GetExitCodeProcess
        GetLogicalDrives
        GetCurrentProcess GetCurrentProcessId GetCurrentThread GetCurrentThreadId
        GetFileAttributesA GetFileAttributesExA GetFileAttributesW GetFileInformationByHandle
        GetFileSizeEx
        GetFileType GetFullPathNameA
        GetFullPathNameW GetHandleInformation GetLastError GetLongPathNameW GetModuleFileNameW
        GetModuleHandleA GetModuleHandleW GetProcAddress GetProcessAffinityMask
        GetShortPathNameW GetStartupInfoA GetStdHandle GetSystemDirectoryW
        GetSystemTimeAsFileTime GetTempPathW GetThreadContext GetThreadPriority GetTickCount64
        GetUserDefaultUILanguage
        InitializeCriticalSection IsDBCSLeadByteEx IsDebuggerPresent LeaveCriticalSection
        LoadLibraryA LoadLibraryExW LoadLibraryW
        LocalFree MultiByteToWideChar OpenProcess OutputDebugStringA RaiseException ReadFile
        ReleaseSemaphore RemoveVectoredExceptionHandler ResetEvent ResumeThread SearchPathA
        SetEnvironmentVariableA SetEvent SetFileAttributesW SetFilePointer SetHandleInformation
        SetLastError SetProcessAffinityMask SetThreadContext
        SetThreadPriority SetUnhandledExceptionFilter Sleep SuspendThread TlsAlloc
        TlsGetValue TlsSetValue TryEnterCriticalSection VirtualProtect VirtualQuery
        WaitForMultipleObjects WaitForSingleObject WideCharToMultiByte WriteFile""",
    "SHELL32.dll": """
        ShellExecuteA""",
    "USER32.dll": """
        CharToOemBuffA CharUpperBuffA""",
    "msvcrt.dll": """
        __getmainargs __initenv __mb_cur_max __p__acmdln __p__commode __p__fmode
        __set_app_type __setusermatherr _amsg_exit _beginthreadex _cexit _close _endthreadex
        _errno _initterm _iob _onexit _read _setjmp3 _strdup _ultoa abort atoi calloc exit
        fprintf fputc fputs free fwrite localeconv longjmp malloc memchr memcmp memcpy
        memmove memset printf realloc setlocale signal strchr strcmp strerror strlen strncmp
        vfprintf wcslen""",
}

# zandrel-setup links the same core, and adds the registry (the installed
# clients, the file association), folder listing, and replacing a file whole
# under a lock beside it.
SETUP_IMPORTS = dict(IMPORTS)
for dll, names in {
    "ADVAPI32.dll": """
        RegCloseKey RegCreateKeyExA RegDeleteKeyA RegDeleteValueA RegEnumKeyExA
        RegOpenKeyExA RegQueryInfoKeyA RegQueryValueExA RegQueryValueExW RegSetValueExA""",
    "KERNEL32.dll": """
        CreateFileW DeleteFileW FlushFileBuffers LockFileEx MoveFileExW UnlockFileEx""",
    "SHELL32.dll": """
        SHChangeNotify""",
}.items():
    SETUP_IMPORTS[dll] = SETUP_IMPORTS.get(dll, "") + names

IMPORTS_OF = {"zandrel.exe": IMPORTS, "zandrel-setup.exe": SETUP_IMPORTS}


def problems_of(exe):
    imports = IMPORTS_OF[os.path.basename(exe)]
    # objdump's own words are matched below: not translated.
    dump = subprocess.run(["i686-w64-mingw32-objdump", "-p", "-h", "-t", exe], check=True,
                          stdout=subprocess.PIPE, text=True,
                          env=dict(os.environ, LC_ALL="C")).stdout
    problems = []

    def field(name):
        found = re.search(r"^%s\s+(\S+)" % name, dump, re.M)
        return found.group(1) if found else None

    if "file format pei-i386" not in dump:
        problems.append("not a PE32 (i386) file")
    for name in ["MajorOSystemVersion", "MajorSubsystemVersion"]:
        if field(name) != "6":
            problems.append("%s is %s, not 6" % (name, field(name)))
    for name in ["MinorOSystemVersion", "MinorSubsystemVersion"]:
        if field(name) != "0":
            problems.append("%s is %s, not 0" % (name, field(name)))
    if not re.search(r"^Subsystem\s+00000003", dump, re.M):
        problems.append("not a console program")
    if re.search(r"^\s*\d+ \.debug", dump, re.M) or "SYMBOL TABLE:\nno symbols" not in dump:
        problems.append("not stripped")
    dll = None
    for line in dump.splitlines():
        named = re.match(r"\s*DLL Name: (\S+)", line)
        if named:
            dll = named.group(1)
            if dll.lower() not in KNOWN_DLLS:
                problems.append("imports %s, which Windows may take from the program's folder"
                                % dll)
            continue
        imported = re.match(r"\s+[0-9a-f]+\s+\d+\s+(\w+)$", line)
        if dll and imported and imported.group(1) not in imports.get(dll, "").split():
            problems.append("imports %s from %s" % (imported.group(1), dll))
    return problems


def main():
    failed = False
    for exe in sys.argv[1:]:
        problems = problems_of(exe)
        print("%s: %d bytes" % (exe, os.path.getsize(exe)))
        for problem in problems:
            print("  " + problem)
        failed = failed or bool(problems)
    sys.exit(1 if failed or len(sys.argv) < 2 else 0)


if __name__ == "__main__":
    main()
