/*
 * Carries the platform layer over the ANSI Win32 calls, so paths and text travel as single-byte
 * strings in the process's code page. Failed opens, reads and writes of files become an Error,
 * with the system's text where a code is at hand, while queries such as FileExists and
 * ReadFileVersion answer that there is nothing. Both whole-file writers share WriteThrough, which
 * drains its bytes through WriteAll as the console writers do. An InputFile owns its handle from
 * constructor to destructor. A failure code is fetched right after the failing call, because later
 * calls can overwrite it.
 */
#include "platform/platform.h"

#include "platform/command_line.h"
#include "platform/error.h"
#include "platform/win32_api.h"

#include <vector>

namespace zandrel::platform {
namespace {

std::string WindowsErrorText(DWORD Code) {
  char *Text = nullptr;
  // With ALLOCATE_BUFFER the system stores the address of its own block in Text, hence the cast of
  // &Text; the block is released with LocalFree once copied. IGNORE_INSERTS leaves marks such as
  // %1 in a message alone, as no arguments are passed for them.
  DWORD Length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                    FORMAT_MESSAGE_IGNORE_INSERTS,
                                nullptr, Code, 0, reinterpret_cast<char *>(&Text), 0, nullptr);
  if (Length == 0 || !Text)
    return "Error " + std::to_string(Code);
  std::string Message(Text, Length);
  LocalFree(Text);
  return TrimOsMessage(Message);
}

[[noreturn]] void RaiseLastError() {
  DWORD Code = GetLastError();
  // Code 0 gets an empty text, since the system's message for 0 would report success.
  throw Error(SystemErrorText(Code, Code ? WindowsErrorText(Code) : std::string()));
}

// Calls Fetch(Buffer, Size) -> length written, or the size needed when the
// buffer is too small, as GetTempPathA and GetFullPathNameA do.
template <typename F> std::string FetchString(F Fetch) {
  std::vector<char> Buffer(MAX_PATH);
  for (;;) {
    DWORD Length = Fetch(Buffer.data(), static_cast<DWORD>(Buffer.size()));
    if (Length == 0)
      RaiseLastError();
    if (Length < Buffer.size())
      return std::string(Buffer.data(), Length);
    // The size needed counts the terminator, the length written does not. An answer of 300 for a
    // 260-byte buffer grows it to 301, and the next call returns 299, which fits. The extra byte
    // makes the buffer grow even when the answer equals its size.
    Buffer.resize(Length + 1);
  }
}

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

// One WriteFile may take only part of the bytes, so the rest is offered again. Zero bytes written
// counts as failure, or the loop might never end. Empty input succeeds without a call.
bool WriteAll(HANDLE File, std::string_view Bytes) {
  while (!Bytes.empty()) {
    DWORD Written = 0;
    if (!WriteFile(File, Bytes.data(), static_cast<DWORD>(Bytes.size()), &Written, nullptr) ||
        Written == 0)
      return false;
    Bytes.remove_prefix(Written);
  }
  return true;
}

using ErrorTextFunction = std::string(const std::string &, const std::string &);

// Disposition also chooses the behaviour: OPEN_ALWAYS appends to what is there, CREATE_ALWAYS
// starts from an emptied file.
void WriteThrough(const std::string &Path, DWORD Disposition, ErrorTextFunction *ErrorText,
                  std::string_view Bytes) {
  // The log lets others read it while we write; the hand-off file shares
  // nothing until it is complete.
  DWORD Share = Disposition == OPEN_ALWAYS ? FILE_SHARE_READ : 0;
  HANDLE File = CreateFileA(Path.c_str(), GENERIC_READ | GENERIC_WRITE, Share, nullptr,
                            Disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (File == INVALID_HANDLE_VALUE) {
    // Saved before FullPathName runs, whose own system calls may change the last error.
    DWORD Code = GetLastError();
    throw Error(ErrorText(FullPathName(Path), WindowsErrorText(Code)));
  }
  // Only an append needs the move to the end; if that fails nothing is written, so existing
  // contents are not overwritten.
  bool Written = (Disposition != OPEN_ALWAYS ||
                  SetFilePointer(File, 0, nullptr, FILE_END) != INVALID_SET_FILE_POINTER) &&
                 WriteAll(File, Bytes);
  CloseHandle(File);
  if (!Written)
    throw Error(StreamWriteError);
}

} // namespace

std::optional<std::string> FirstArgument(int, char **) {
  return FirstCommandLineArgument(GetCommandLineA());
}

bool FileExists(const std::string &Name) {
  // GetFileAttributesA rather than a directory search: a search would take
  // '*' and '?' in a name as wildcards.
  if (Name.empty())
    return false;
  DWORD Attributes = GetFileAttributesA(Name.c_str());
  return Attributes != INVALID_FILE_ATTRIBUTES && !(Attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void RemoveFile(const std::string &Name) { DeleteFileA(Name.c_str()); }

std::string GetTempPath() {
  return FetchString([](char *Buffer, DWORD Size) { return GetTempPathA(Size, Buffer); });
}

// GetModuleFileNameA does not tell the size it needs, so FetchString cannot serve here; the buffer
// doubles instead, 260 to 520 and on.
std::string GetExecutablePath() {
  std::vector<char> Buffer(MAX_PATH);
  for (;;) {
    DWORD Length = GetModuleFileNameA(nullptr, Buffer.data(), static_cast<DWORD>(Buffer.size()));
    if (Length == 0)
      RaiseLastError();
    // A full buffer means the path was cut short.
    if (Length < Buffer.size())
      return std::string(Buffer.data(), Length);
    Buffer.resize(Buffer.size() * 2);
  }
}

const std::string_view PathSeparators = "\\/";

bool SameTextIgnoringCase(std::string_view A, std::string_view B) {
  // A failed comparison returns 0, which is not CSTR_EQUAL, so it counts as different.
  return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, A.data(), static_cast<int>(A.size()),
                        B.data(), static_cast<int>(B.size())) == CSTR_EQUAL;
}

// Falls back to the name as given on any failure, because error messages are built with it and
// must not lose the first error.
std::string FullPathName(const std::string &Name) {
  if (Name.empty())
    return Name;
  DWORD Needed = GetFullPathNameA(Name.c_str(), 0, nullptr, nullptr);
  if (Needed == 0)
    return Name;
  std::string Path(Needed, '\0');
  DWORD Length = GetFullPathNameA(Name.c_str(), Needed, Path.data(), nullptr);
  // The first call counted the terminator, so a good second answer is smaller than Needed. A
  // larger one means the path grew in between, as when the current folder changes.
  if (Length == 0 || Length >= Needed)
    return Name;
  Path.resize(Length);
  return Path;
}

std::string StrToOem(std::string_view Text) {
  std::string Result(Text);
  if (!Result.empty())
    CharToOemBuffA(Result.data(), Result.data(), static_cast<DWORD>(Result.size()));
  return Result;
}

void WriteStdout(std::string_view Bytes) {
  HANDLE Out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (Out == nullptr || Out == INVALID_HANDLE_VALUE || GetFileType(Out) == FILE_TYPE_UNKNOWN)
    throw Error("I/O error 105");
  if (!WriteAll(Out, Bytes))
    throw Error("I/O error " + std::to_string(GetLastError()));
}

void WriteStderr(std::string_view Bytes) noexcept {
  HANDLE Err = GetStdHandle(STD_ERROR_HANDLE);
  if (Err != nullptr && Err != INVALID_HANDLE_VALUE)
    WriteAll(Err, Bytes);
}

void WaitForEnter() {
  HANDLE In = GetStdHandle(STD_INPUT_HANDLE);
  char C = 0;
  DWORD Got = 0;
  // End of input or a failed read ends the wait too, so a run without a console does not hang.
  while (ReadFile(In, &C, 1, &Got, nullptr) && Got == 1 && C != '\n') {
  }
}

InputFile::InputFile(const std::string &Path, Sharing Share) {
  HANDLE File = CreateFileA(Path.c_str(), GENERIC_READ, ShareMode(Share), nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (File == INVALID_HANDLE_VALUE) {
    DWORD Code = GetLastError();
    throw Error(OpenErrorText(FullPathName(Path), WindowsErrorText(Code)));
  }
  Handle = reinterpret_cast<std::intptr_t>(File);
}

InputFile::~InputFile() { CloseHandle(reinterpret_cast<HANDLE>(Handle)); }

std::size_t InputFile::Read(char *Buffer, std::size_t Size) {
  std::size_t Total = 0;
  while (Total < Size) {
    // ReadFile counts in 32 bits while Size may be wider, so a 3 GiB request goes in three rounds
    // of at most 1 GiB.
    DWORD Chunk = static_cast<DWORD>(std::min<std::size_t>(Size - Total, 1u << 30));
    DWORD Got = 0;
    if (!ReadFile(reinterpret_cast<HANDLE>(Handle), Buffer + Total, Chunk, &Got, nullptr))
      RaiseLastError();
    if (Got == 0)
      break;
    Total += Got;
  }
  return Total;
}

std::uint64_t InputFile::SizeHint() const {
  LARGE_INTEGER Size;
  // Only disk files have a size to ask for; 0 therefore means unknown as well as empty.
  if (GetFileType(reinterpret_cast<HANDLE>(Handle)) != FILE_TYPE_DISK ||
      !GetFileSizeEx(reinterpret_cast<HANDLE>(Handle), &Size) || Size.QuadPart < 0)
    return 0;
  return static_cast<std::uint64_t>(Size.QuadPart);
}

void AppendToFile(const std::string &Path, std::string_view Bytes) {
  WriteThrough(Path, OPEN_ALWAYS, OpenErrorText, Bytes);
}

void WriteNewFile(const std::string &Path, std::string_view Bytes) {
  WriteThrough(Path, CREATE_ALWAYS, CreateErrorText, Bytes);
}

namespace {

// ShellExecuteA answers 32 or less on failure, with codes of its own above
// the plain system ones.
DWORD SystemErrorOfShell(INT_PTR Answer) {
  switch (Answer) {
  // Passed on as it is, 0 would read as success.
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

} // namespace

std::optional<FileVersion> ReadFileVersion(const std::string &Path) {
  DWORD Ignored = 0;
  DWORD Size = GetFileVersionInfoSizeA(Path.c_str(), &Ignored);
  if (Size == 0)
    return std::nullopt;
  std::vector<char> Buffer(Size);
  VS_FIXEDFILEINFO *Info = nullptr;
  UINT Length = 0;
  if (!GetFileVersionInfoA(Path.c_str(), 0, Size, Buffer.data()) ||
      !VerQueryValueA(Buffer.data(), "\\", reinterpret_cast<void **>(&Info), &Length) ||
      !Info || Length < sizeof(VS_FIXEDFILEINFO))
    return std::nullopt;
  // Info points into Buffer, so both version words are copied out before Buffer is freed.
  return FileVersion{Info->dwFileVersionMS, Info->dwFileVersionLS};
}

void StartClient(const std::string &Exe, const std::string &Replay) {
  // Quoting keeps a replay path with spaces as one argument.
  std::string Parameters = QuoteParameter(Replay);
  INT_PTR Answer = reinterpret_cast<INT_PTR>(
      ShellExecuteA(nullptr, nullptr, Exe.c_str(), Parameters.c_str(), nullptr, SW_SHOWNORMAL));
  if (Answer <= 32) {
    DWORD Code = SystemErrorOfShell(Answer);
    throw Error(SystemErrorText(Code, WindowsErrorText(Code)));
  }
}

} // namespace zandrel::platform
