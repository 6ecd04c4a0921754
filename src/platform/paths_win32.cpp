#include "platform/platform.h"

#include "base/ansi_paths.h"
#include "base/error.h"
#include "base/texts.h"
#include "platform/system_error.h"
#include "platform/win32_api.h"

#include <vector>

namespace zandrel::platform {
namespace {

// Calls Fetch(Buffer, Size) -> length written, or the size needed when the
// buffer is too small, as GetTempPathW does.
template <typename F> std::wstring FetchString(F Fetch) {
  std::vector<wchar_t> Buffer(MAX_PATH);
  for (;;) {
    DWORD Length = Fetch(Buffer.data(), static_cast<DWORD>(Buffer.size()));
    if (Length == 0)
      RaiseSystemError(GetLastError());
    if (Length < Buffer.size())
      return std::wstring(Buffer.data(), Length);
    Buffer.resize(Length + 1);
  }
}

// Exact when the text converts back to the same path. No best fit: a
// "Jose" for "José" would name another folder, where "?" names none. A
// UTF-8 code page takes no flags, and spells everything.
AnsiForm ToAnsi(std::wstring_view Wide) {
  if (Wide.empty())
    return {"", true};
  DWORD Flags = GetACP() == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
  int WideSize = static_cast<int>(Wide.size());
  int Size =
      WideCharToMultiByte(CP_ACP, Flags, Wide.data(), WideSize, nullptr, 0, nullptr, nullptr);
  std::string Text(static_cast<std::size_t>(Size), '\0');
  if (Size == 0 || WideCharToMultiByte(CP_ACP, Flags, Wide.data(), WideSize, Text.data(), Size,
                                       nullptr, nullptr) != Size)
    return {std::string(Wide.size(), '?'), false};
  std::wstring Back(Wide.size(), L'\0');
  int BackSize = MultiByteToWideChar(CP_ACP, 0, Text.data(), Size, Back.data(), WideSize);
  return {Text, BackSize == WideSize && Back == Wide};
}

std::wstring FullPathOf(std::wstring_view Path) {
  std::wstring Name(Path);
  DWORD Needed = GetFullPathNameW(Name.c_str(), 0, nullptr, nullptr);
  if (Needed == 0)
    return Name;
  std::wstring Full(Needed, L'\0');
  DWORD Length = GetFullPathNameW(Name.c_str(), Needed, Full.data(), nullptr);
  if (Length == 0 || Length >= Needed)
    return Name;
  Full.resize(Length);
  return Full;
}

bool Spelt(std::wstring_view Name) { return ToAnsi(Name).Exact; }

// The first of the short spellings that serves, else the plain short form.
// The extended-length form lets the wide calls see paths of any length.
std::optional<AnsiForm> ShortForm(const std::wstring &Extended, std::size_t Room) {
  DWORD Needed = GetShortPathNameW(Extended.c_str(), nullptr, 0);
  if (Needed == 0)
    return std::nullopt;
  std::wstring Short(Needed, L'\0');
  DWORD Length = GetShortPathNameW(Extended.c_str(), Short.data(), Needed);
  if (Length == 0 || Length >= Needed)
    return std::nullopt;
  Short.resize(Length);
  AnsiForm Form;
  for (const std::wstring &Candidate :
       ShortPathCandidates(WithoutExtendedPrefix(Extended), WithoutExtendedPrefix(Short), Spelt)) {
    Form = ToAnsi(Candidate);
    if (ServesAnsiPath(Form, Room))
      break;
  }
  return Form;
}

// Room for the longest name we keep in the temporary folder,
// WotReplayVersion.txt.
constexpr std::size_t TempFileNameRoom = 20;
// The paths file, wot_paths.ini, takes the place of our own name.
constexpr std::size_t PathsFileNameLength = 13;

// The spelling AnsiPath would give, and which it is; for a path with no
// usable form, the path as the code page spells it.
struct ChosenForm {
  AnsiPathChoice Choice;
  std::string Text;
};

ChosenForm ChooseForm(std::wstring_view Path, std::size_t Room, PathUse Use) {
  AnsiForm Given = ToAnsi(Path);
  if (ServesAnsiPath(Given, Room))
    return {AnsiPathChoice::Given, Given.Text};
  std::wstring Extended = ExtendedLengthPath(FullPathOf(Path));
  std::optional<AnsiForm> Short = ShortForm(Extended, Room);
  bool Exists = GetFileAttributesW(Extended.c_str()) != INVALID_FILE_ATTRIBUTES;
  AnsiPathChoice Choice = ChooseAnsiPath(Given, Short, Exists, Room, Use);
  return {Choice, Choice == AnsiPathChoice::Short ? Short->Text : Given.Text};
}

std::string TextOrError(const ChosenForm &Chosen) {
  switch (Chosen.Choice) {
  case AnsiPathChoice::Given:
  case AnsiPathChoice::Absent:
  case AnsiPathChoice::Short:
    return Chosen.Text;
  case AnsiPathChoice::TooLong:
    throw Error(texts::PathTooLongText(Chosen.Text));
  case AnsiPathChoice::Copy:
  case AnsiPathChoice::NotInCodePage:
    break;
  }
  throw Error(texts::PathNotInCodePageText(Chosen.Text));
}

// The long form of an extended-length path, as it is when there is none.
std::wstring LongFormOf(const std::wstring &Extended) {
  DWORD Needed = GetLongPathNameW(Extended.c_str(), nullptr, 0);
  if (Needed == 0)
    return Extended;
  std::wstring Long(Needed, L'\0');
  DWORD Length = GetLongPathNameW(Extended.c_str(), Long.data(), Needed);
  if (Length == 0 || Length >= Needed)
    return Extended;
  Long.resize(Length);
  return Long;
}

} // namespace

std::string AnsiPath(std::wstring_view Path, std::size_t Room) {
  return TextOrError(ChooseForm(Path, Room, PathUse::Other));
}

std::string AnsiReplayPath(std::wstring_view Path) {
  ChosenForm Chosen = ChooseForm(Path, 0, PathUse::Replay);
  if (Chosen.Choice == AnsiPathChoice::Copy)
    if (std::optional<std::string> Copy = CopyInTempFolder(Path))
      return *Copy;
  return TextOrError(Chosen);
}

std::optional<std::string> CopyInTempFolder(std::wstring_view Path) {
  std::string Temp = GetTempPath();
  std::wstring From = ExtendedLengthPath(FullPathOf(Path));
  std::optional<std::string> Name = MakeReplayCopy(
      SecondsNow(), ReplayCopyExtension(AnsiText(Path)), [&](const std::string &Candidate) {
        if (!ServesAnsiPath({Temp + Candidate, true}, 0))
          return NewEntry::Failed;
        return LinkOrCopyWide(From, LongWidePath(Temp + Candidate));
      });
  if (!Name)
    return std::nullopt;
  return Temp + *Name;
}

std::string NarrowPath(std::wstring_view Path) { return ChooseForm(Path, 0, PathUse::Other).Text; }

std::string AnsiText(std::wstring_view Text) { return ToAnsi(Text).Text; }

std::wstring WideText(std::string_view Text, UINT CodePage) {
  int Length = static_cast<int>(Text.size());
  int Needed = MultiByteToWideChar(CodePage, 0, Text.data(), Length, nullptr, 0);
  std::wstring Wide(static_cast<std::size_t>(Needed), L'\0');
  MultiByteToWideChar(CodePage, 0, Text.data(), Length, Wide.data(), Needed);
  return Wide;
}

std::wstring WidePath(std::string_view Narrow) { return WideText(Narrow, CP_ACP); }

std::wstring LongWidePath(std::string_view Narrow) {
  return ExtendedLengthPath(FullPathOf(WidePath(Narrow)));
}

const std::string_view PathSeparators = "\\/";

std::string GetTempPath() {
  std::wstring Wide =
      FetchString([](wchar_t *Buffer, DWORD Size) { return GetTempPathW(Size, Buffer); });
  return AnsiPath(Wide, TempFileNameRoom);
}

std::string GetExecutablePath() {
  std::vector<wchar_t> Buffer(MAX_PATH);
  for (;;) {
    DWORD Length = GetModuleFileNameW(nullptr, Buffer.data(), static_cast<DWORD>(Buffer.size()));
    if (Length == 0)
      RaiseSystemError(GetLastError());
    // A full buffer means the path was cut short.
    if (Length < Buffer.size()) {
      std::wstring_view Wide(Buffer.data(), Length);
      std::size_t NameLength = Wide.size() - (Wide.find_last_of(L"\\/") + 1);
      return AnsiPath(Wide, PathsFileNameLength - std::min(NameLength, PathsFileNameLength));
    }
    Buffer.resize(Buffer.size() * 2);
  }
}

std::string FullPathName(const std::string &Name) {
  if (Name.empty())
    return Name;
  DWORD Needed = GetFullPathNameA(Name.c_str(), 0, nullptr, nullptr);
  if (Needed == 0)
    return Name;
  std::string Path(Needed, '\0');
  DWORD Length = GetFullPathNameA(Name.c_str(), Needed, Path.data(), nullptr);
  if (Length == 0 || Length >= Needed)
    return Name;
  Path.resize(Length);
  return Path;
}

bool PathIsWithin(const std::string &Path, const std::string &Folder) {
  std::wstring Long = LongFormOf(LongWidePath(Path));
  std::wstring Dir = LongFormOf(LongWidePath(Folder));
  if (Dir.empty() || Dir.back() != L'\\')
    Dir += L'\\';
  int Size = static_cast<int>(Dir.size());
  return Long.size() > Dir.size() &&
         CompareStringOrdinal(Long.data(), Size, Dir.data(), Size, TRUE) == CSTR_EQUAL;
}

bool MakeFolders(const std::string &Dir) {
  // From the first separator after the drive's root ("C:\").
  for (std::size_t End = Dir.find_first_of("\\/", 3);; End = Dir.find_first_of("\\/", End + 1)) {
    std::string Part = Dir.substr(0, End);
    if (!CreateDirectoryA(Part.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
      return false;
    if (End == std::string::npos)
      return true;
  }
}

} // namespace zandrel::platform
