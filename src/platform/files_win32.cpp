#include "platform/platform.h"

#include "base/error.h"
#include "base/texts.h"
#include "platform/system_error.h"
#include "platform/win32_api.h"

#include <vector>

namespace zandrel::platform {

bool WriteAll(std::intptr_t Handle, std::string_view Bytes, unsigned long &Code) {
  while (!Bytes.empty()) {
    DWORD Chunk = static_cast<DWORD>(std::min<std::size_t>(Bytes.size(), 1u << 30));
    DWORD Written = 0;
    if (!WriteFile(reinterpret_cast<HANDLE>(Handle), Bytes.data(), Chunk, &Written, nullptr)) {
      Code = GetLastError();
      return false;
    }
    if (Written == 0) {
      Code = 0;
      return false;
    }
    Bytes.remove_prefix(Written);
  }
  return true;
}

namespace {

DWORD ShareMode(Sharing Share) {
  switch (Share) {
  case Sharing::ReadWrite:
    return FILE_SHARE_READ | FILE_SHARE_WRITE;
  case Sharing::Read:
    return FILE_SHARE_READ;
  case Sharing::None:
    return 0;
  }
  return 0;
}

using RaiseFunction = void(const std::string &, unsigned long);

void WriteThrough(const std::string &Path, DWORD Disposition, RaiseFunction *RaiseError,
                  std::string_view Bytes) {
  // The log lets others read it while we write; the hand-off file shares
  // nothing until it is complete.
  DWORD Share = Disposition == OPEN_ALWAYS ? FILE_SHARE_READ : 0;
  HANDLE File = CreateFileA(Path.c_str(), GENERIC_READ | GENERIC_WRITE, Share, nullptr, Disposition,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (File == INVALID_HANDLE_VALUE) {
    DWORD Code = GetLastError();
    RaiseError(Path, Code);
    return;
  }
  unsigned long Code = 0;
  bool Written = (Disposition != OPEN_ALWAYS ||
                  SetFilePointer(File, 0, nullptr, FILE_END) != INVALID_SET_FILE_POINTER) &&
                 WriteAll(reinterpret_cast<std::intptr_t>(File), Bytes, Code);
  CloseHandle(File);
  if (!Written)
    RaiseStreamWriteError(Path, Code);
}

// The file's index on its volume; nullopt when it cannot be opened.
std::optional<std::uint64_t> FileIndex(const std::string &Path) {
  // No access asked, every share allowed: only the file's identity is read,
  // whoever holds it open. Backup semantics open a folder too.
  HANDLE File = CreateFileA(Path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (File == INVALID_HANDLE_VALUE)
    return std::nullopt;
  BY_HANDLE_FILE_INFORMATION Info;
  bool Got = GetFileInformationByHandle(File, &Info);
  CloseHandle(File);
  if (!Got)
    return std::nullopt;
  return (std::uint64_t(Info.nFileIndexHigh) << 32) | Info.nFileIndexLow;
}

// version.dll is not one of the DLLs Windows takes from its own folder
// alone: imported, it would be searched for beside the program first.
struct VersionFunctions {
  decltype(&GetFileVersionInfoSizeA) Size;
  decltype(&GetFileVersionInfoA) Info;
  decltype(&VerQueryValueA) Query;
};

VersionFunctions LoadVersionFunctions() {
  HMODULE Module = LoadSystemLibrary(L"version.dll");
  return {ExportedFunction<decltype(&GetFileVersionInfoSizeA)>(Module, "GetFileVersionInfoSizeA"),
          ExportedFunction<decltype(&GetFileVersionInfoA)>(Module, "GetFileVersionInfoA"),
          ExportedFunction<decltype(&VerQueryValueA)>(Module, "VerQueryValueA")};
}

} // namespace

bool FileExists(const std::string &Name) {
  // GetFileAttributesA rather than a directory search: a search would take
  // '*' and '?' in a name as wildcards.
  if (Name.empty())
    return false;
  DWORD Attributes = GetFileAttributesA(Name.c_str());
  return Attributes != INVALID_FILE_ATTRIBUTES && !(Attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void RemoveFile(const std::string &Name) { DeleteFileA(Name.c_str()); }

NewEntry LinkOrCopyFile(const std::string &From, const std::string &To) {
  return LinkOrCopyWide(LongWidePath(From), LongWidePath(To));
}

bool MaybeSameFile(const std::string &A, const std::string &B) {
  std::optional<std::uint64_t> First = FileIndex(A);
  return First && First == FileIndex(B);
}

std::int64_t SecondsNow() {
  // FILETIME counts 100 ns from 1601; 1970 is 11644473600 s later. The
  // C library's clock would bring imports of its own.
  FILETIME Now;
  GetSystemTimeAsFileTime(&Now);
  std::uint64_t Ticks = (std::uint64_t(Now.dwHighDateTime) << 32) | Now.dwLowDateTime;
  return static_cast<std::int64_t>(Ticks / 10000000) - 11644473600;
}

void RemoveRegularFile(const std::string &Path) {
  // The temporary folder is the user's own: no owner to check.
  DWORD Attributes = GetFileAttributesA(Path.c_str());
  if (Attributes != INVALID_FILE_ATTRIBUTES &&
      !(Attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
    DeleteFileA(Path.c_str());
}

InputFile::InputFile(const std::string &Path, Sharing Share) {
  HANDLE File = CreateFileA(Path.c_str(), GENERIC_READ, ShareMode(Share), nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (File == INVALID_HANDLE_VALUE) {
    DWORD Code = GetLastError();
    RaiseOpenError(Path, Code);
  }
  Handle = reinterpret_cast<std::intptr_t>(File);
}

InputFile::~InputFile() { CloseHandle(reinterpret_cast<HANDLE>(Handle)); }

std::size_t InputFile::Read(char *Buffer, std::size_t Size) {
  std::size_t Total = 0;
  while (Total < Size) {
    DWORD Chunk = static_cast<DWORD>(std::min<std::size_t>(Size - Total, 1u << 30));
    DWORD Got = 0;
    if (!ReadFile(reinterpret_cast<HANDLE>(Handle), Buffer + Total, Chunk, &Got, nullptr))
      RaiseSystemError(GetLastError());
    if (Got == 0)
      break;
    Total += Got;
  }
  return Total;
}

std::uint64_t InputFile::SizeHint() const {
  LARGE_INTEGER Size;
  if (GetFileType(reinterpret_cast<HANDLE>(Handle)) != FILE_TYPE_DISK ||
      !GetFileSizeEx(reinterpret_cast<HANDLE>(Handle), &Size) || Size.QuadPart < 0)
    return 0;
  return static_cast<std::uint64_t>(Size.QuadPart);
}

void AppendToFile(const std::string &Path, std::string_view Bytes) {
  WriteThrough(Path, OPEN_ALWAYS, RaiseOpenError, Bytes);
}

void WriteNewFile(const std::string &Path, std::string_view Bytes) {
  WriteThrough(Path, CREATE_ALWAYS, RaiseCreateError, Bytes);
}

const std::string_view LineEnd = "\r\n";

void WriteStdout(std::string_view Bytes) {
  HANDLE Out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (Out == nullptr || Out == INVALID_HANDLE_VALUE || GetFileType(Out) == FILE_TYPE_UNKNOWN)
    throw Error(texts::IoErrorText(texts::IoNotOpenForOutput));
  // A write that wrote nothing is the text file's "Disk full".
  unsigned long Code = 0;
  if (!WriteAll(reinterpret_cast<std::intptr_t>(Out), Bytes, Code))
    throw Error(texts::IoErrorText(Code != 0 ? Code : texts::IoDiskFull));
}

void WriteStderr(std::string_view Bytes) noexcept {
  HANDLE Err = GetStdHandle(STD_ERROR_HANDLE);
  unsigned long Code = 0;
  if (Err != nullptr && Err != INVALID_HANDLE_VALUE)
    WriteAll(reinterpret_cast<std::intptr_t>(Err), Bytes, Code);
}

// Every Windows program has a console: nothing to capture.
OutputCapture CaptureStdout() { return {}; }

std::string EndOutputCapture(OutputCapture &Capture) {
  Capture = {};
  return {};
}

void WaitForEnter() {
  HANDLE In = GetStdHandle(STD_INPUT_HANDLE);
  char C = 0;
  DWORD Got = 0;
  while (ReadFile(In, &C, 1, &Got, nullptr) && Got == 1 && C != '\n') {
  }
}

bool OwnsConsole() {
  // Room for two: a second process is all it takes to share the console.
  DWORD Processes[2];
  return GetConsoleProcessList(Processes, 2) == 1;
}

bool HasTerminal() {
  return GetFileType(GetStdHandle(STD_INPUT_HANDLE)) == FILE_TYPE_CHAR ||
         GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_CHAR;
}

std::optional<std::size_t> TerminalColumns() {
  CONSOLE_SCREEN_BUFFER_INFO Info;
  if (!GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &Info) ||
      Info.srWindow.Right < Info.srWindow.Left)
    return std::nullopt;
  return static_cast<std::size_t>(Info.srWindow.Right - Info.srWindow.Left + 1);
}

std::optional<FileVersion> ReadFileVersion(const std::string &Path) {
  static const VersionFunctions Version = LoadVersionFunctions();
  if (!Version.Size || !Version.Info || !Version.Query)
    return std::nullopt;
  DWORD Ignored = 0;
  DWORD Size = Version.Size(Path.c_str(), &Ignored);
  if (Size == 0)
    return std::nullopt;
  std::vector<char> Buffer(Size);
  VS_FIXEDFILEINFO *Info = nullptr;
  UINT Length = 0;
  if (!Version.Info(Path.c_str(), 0, Size, Buffer.data()) ||
      !Version.Query(Buffer.data(), "\\", reinterpret_cast<void **>(&Info), &Length) || !Info ||
      Length < sizeof(VS_FIXEDFILEINFO))
    return std::nullopt;
  return FileVersion{Info->dwFileVersionMS, Info->dwFileVersionLS};
}

NewEntry LinkOrCopyWide(const std::wstring &From, const std::wstring &To) {
  DWORD Attributes = GetFileAttributesW(From.c_str());
  if (Attributes == INVALID_FILE_ATTRIBUTES || (Attributes & FILE_ATTRIBUTE_DIRECTORY))
    return NewEntry::Failed;
  // A hard link to a link would be a second link, not the file; and one to
  // a read-only file could not be deleted without making the player's file
  // writable: those are copied, the copy made writable.
  constexpr DWORD CopiedOnly = FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_READONLY;
  if (!(Attributes & CopiedOnly) && CreateHardLinkW(To.c_str(), From.c_str(), nullptr))
    return NewEntry::Made;
  // Failing if the name exists, CopyFileW makes To anew: nothing there is
  // followed or replaced.
  if (!CopyFileW(From.c_str(), To.c_str(), TRUE)) {
    DWORD Code = GetLastError();
    return Code == ERROR_FILE_EXISTS || Code == ERROR_ALREADY_EXISTS ? NewEntry::NameTaken
                                                                     : NewEntry::Failed;
  }
  DWORD Copied = GetFileAttributesW(To.c_str());
  if (Copied != INVALID_FILE_ATTRIBUTES && (Copied & FILE_ATTRIBUTE_READONLY))
    SetFileAttributesW(To.c_str(), Copied & ~FILE_ATTRIBUTE_READONLY);
  return NewEntry::Made;
}

} // namespace zandrel::platform
