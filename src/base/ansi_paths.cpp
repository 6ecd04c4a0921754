/*
 * Picks a spelling of a Windows path that fits the ANSI code page and length limit, and adds or
 * removes the prefixes for long paths. ShortPathCandidates builds spellings to try from the long
 * and short names, and ChooseAnsiPath judges forms already converted to the code page, through
 * ServesAnsiPath. The functions work on their arguments alone and keep no state.
 */
#include "base/ansi_paths.h"

#include <algorithm>
#include <vector>

namespace zandrel {
namespace {

constexpr std::wstring_view ExtendedPrefix = L"\\\\?\\";
constexpr std::wstring_view ExtendedUncPrefix = L"\\\\?\\UNC\\";
constexpr std::wstring_view DevicePrefix = L"\\\\.\\";
constexpr std::wstring_view UncPrefix = L"\\\\";

// Empty names are kept, so a path starting with two backslashes gives two empty names first and
// joining the names restores it. The views point into Path.
std::vector<std::wstring_view> Names(std::wstring_view Path) {
  std::vector<std::wstring_view> Parts;
  for (std::size_t Start = 0;;) {
    std::size_t End = Path.find(L'\\', Start);
    Parts.push_back(Path.substr(Start, End - Start));
    if (End == std::wstring_view::npos)
      return Parts;
    Start = End + 1;
  }
}

} // namespace

bool ServesAnsiPath(const AnsiForm &Form, std::size_t Room) {
  return Form.Exact && Form.Text.size() + Room <= MaxAnsiPath;
}

std::vector<std::wstring> ShortPathCandidates(std::wstring_view Long, std::wstring_view Short,
                                              bool (*Spelt)(std::wstring_view Name)) {
  std::vector<std::wstring_view> LongNames = Names(Long), ShortNames = Names(Short);
  if (LongNames.size() != ShortNames.size())
    return {std::wstring(Short)};
  std::wstring Mixed, FileNameKept;
  // For C:\My Games\Ж\a.replay with the short form C:\MYGAME~1\B2C4~1\A~1.REP, and only Ж not
  // spelt, Mixed is C:\My Games\B2C4~1\a.replay and FileNameKept is C:\MYGAME~1\B2C4~1\a.replay.
  for (std::size_t I = 0; I < LongNames.size(); ++I) {
    bool Keep = Spelt(LongNames[I]);
    bool Last = I + 1 == LongNames.size();
    if (I > 0) {
      Mixed += L'\\';
      FileNameKept += L'\\';
    }
    Mixed += Keep ? LongNames[I] : ShortNames[I];
    FileNameKept += Keep && Last ? LongNames[I] : ShortNames[I];
  }
  return {Mixed, FileNameKept, std::wstring(Short)};
}

AnsiPathChoice ChooseAnsiPath(const AnsiForm &Given, const std::optional<AnsiForm> &Short,
                              bool Exists, std::size_t Room, PathUse Use) {
  if (ServesAnsiPath(Given, Room))
    return AnsiPathChoice::Given;
  if (Short && ServesAnsiPath(*Short, Room))
    return AnsiPathChoice::Short;
  if (!Exists)
    return AnsiPathChoice::Absent;
  // Neither form serves by now, so an exact one can only have failed on its length.
  if (Given.Exact || (Short && Short->Exact))
    return AnsiPathChoice::TooLong;
  return Use == PathUse::Replay ? AnsiPathChoice::Copy : AnsiPathChoice::NotInCodePage;
}

std::wstring ExtendedLengthPath(std::wstring_view FullPath) {
  // Tested before the UNC prefix, since these prefixes also start with two backslashes.
  if (FullPath.starts_with(ExtendedPrefix) || FullPath.starts_with(DevicePrefix))
    return std::wstring(FullPath);
  if (FullPath.starts_with(UncPrefix))
    return std::wstring(ExtendedUncPrefix) + std::wstring(FullPath.substr(UncPrefix.size()));
  return std::wstring(ExtendedPrefix) + std::wstring(FullPath);
}

std::wstring WithoutExtendedPrefix(std::wstring_view Path) {
  if (Path.starts_with(ExtendedUncPrefix))
    return std::wstring(UncPrefix) + std::wstring(Path.substr(ExtendedUncPrefix.size()));
  // Only a drive path: \\?\Volume{...}\ has no ordinary form.
  std::wstring_view Rest = Path.substr(std::min(Path.size(), ExtendedPrefix.size()));
  // Taking the smaller size above keeps substr from throwing on a path shorter than the prefix.
  if (Path.starts_with(ExtendedPrefix) && Rest.size() >= 2 && Rest[1] == L':')
    return std::wstring(Rest);
  return std::wstring(Path);
}

} // namespace zandrel
