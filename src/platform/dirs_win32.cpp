/*
 * Answers the same questions about folders, the environment and drives through the Win32 API.
 * Folder listings and the command line are read as wide text and narrowed by NarrowPath, while the
 * other queries pass the narrow path straight to the ANSI calls. Links, other writers and account
 * names have no answer here and give nullopt.
 */
#include "platform/dirs.h"

#include "base/command_line.h"
#include "platform/platform.h"
#include "platform/win32_api.h"

namespace zandrel::platform {

std::vector<std::string> Arguments(int, char **) {
  std::vector<std::string> Result;
  for (const std::wstring &Argument : CommandLineArguments(std::wstring_view(GetCommandLineW())))
    if (!Argument.empty())
      Result.push_back(NarrowPath(Argument));
  return Result;
}

std::vector<DirEntry> ListDirectory(const std::string &Path) {
  std::vector<DirEntry> Entries;
  std::wstring Pattern = WidePath(Path);
  if (!Pattern.empty() && Pattern.back() != L'\\' && Pattern.back() != L'/')
    Pattern += L'\\';
  // The search takes a pattern, not a folder: "C:\Games" becomes "C:\Games\*". Cutting the star
  // off again gives Base, which ends with a separator and can take a name directly.
  Pattern += L'*';
  WIN32_FIND_DATAW Found;
  // Wide names: a name the code page cannot spell is given in its short
  // form where it has one.
  HANDLE Search = FindFirstFileW(Pattern.c_str(), &Found);
  if (Search == INVALID_HANDLE_VALUE)
    return Entries;
  std::wstring Base = Pattern.substr(0, Pattern.size() - 1);
  // FindFirstFileW has already filled Found with the first entry, so the body runs before the next
  // one is asked for.
  do {
    std::wstring_view Name = Found.cFileName;
    if (Name == L"." || Name == L"..")
      continue;
    // Junctions and folder links carry the folder attribute as well; the reparse point bit tells
    // them apart, so that a search does not descend into them.
    bool Folder = (Found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                  !(Found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
    std::string Full = NarrowPath(Base + std::wstring(Name));
    std::size_t Separator = Full.find_last_of("\\/");
    Entries.push_back({Full.substr(Separator + 1), Folder});
  } while (FindNextFileW(Search, &Found));
  FindClose(Search);
  return Entries;
}

bool DirectoryExists(const std::string &Path) {
  if (Path.empty())
    return false;
  DWORD Attributes = GetFileAttributesA(Path.c_str());
  return Attributes != INVALID_FILE_ATTRIBUTES && (Attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<std::int64_t> ModificationTime(const std::string &Path) {
  WIN32_FILE_ATTRIBUTE_DATA Data;
  if (Path.empty() || !GetFileAttributesExA(Path.c_str(), GetFileExInfoStandard, &Data))
    return std::nullopt;
  // FILETIME counts 100 ns steps from 1601.
  std::int64_t Ticks = (static_cast<std::int64_t>(Data.ftLastWriteTime.dwHighDateTime) << 32) |
                       Data.ftLastWriteTime.dwLowDateTime;
  // The division gives whole seconds since 1601, and 11644473600 is the seconds from then to 1970.
  // So 116444736010000000 ticks are 11644473601 seconds, which gives 1.
  return Ticks / 10000000 - 11644473600LL;
}

std::optional<std::string> LinkTarget(const std::string &) { return std::nullopt; }

std::optional<std::string> GetEnvironment(const char *Name) {
  DWORD Needed = GetEnvironmentVariableA(Name, nullptr, 0);
  // The size asked for includes the terminator: 0 means unset and 1 means empty.
  if (Needed <= 1)
    return std::nullopt;
  std::string Value(Needed, '\0');
  DWORD Length = GetEnvironmentVariableA(Name, Value.data(), Needed);
  // On success the length leaves the terminator out and is below Needed. A length of Needed or
  // more means the value has grown since the first call and was not copied.
  if (Length == 0 || Length >= Needed)
    return std::nullopt;
  Value.resize(Length);
  return Value;
}

std::vector<std::string> FixedDrives() {
  std::vector<std::string> Drives;
  DWORD Mask = GetLogicalDrives();
  for (char Letter = 'A'; Letter <= 'Z'; ++Letter) {
    // Bit 0 stands for A, so C is bit 2, mask value 4.
    if (!(Mask & (1u << (Letter - 'A'))))
      continue;
    std::string Root = std::string(1, Letter) + ":\\";
    if (GetDriveTypeA(Root.c_str()) == DRIVE_FIXED)
      Drives.push_back(Root);
  }
  return Drives;
}

std::string PathIdentity(const std::string &Path) {
  std::string Full = FullPathName(Path);
  // Trailing separators go, so that "C:\Games\" and "C:\Games" compare equal. The limit of 3 keeps
  // the root "C:\" whole, as "C:" alone would mean the current folder of that drive.
  while (Full.size() > 3 && (Full.back() == '\\' || Full.back() == '/'))
    Full.pop_back();
  if (!Full.empty())
    CharUpperBuffA(Full.data(), static_cast<DWORD>(Full.size()));
  return Full;
}

std::optional<OtherWriter> OtherWriterOf(const std::string &) { return std::nullopt; }

std::optional<std::string> AccountName() { return std::nullopt; }

std::string PathForConsole(const std::string &Path) { return StrToOem(Path); }

} // namespace zandrel::platform
