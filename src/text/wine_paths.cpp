/*
 * Splits POSIX paths at /drive_c/: the part before it is the prefix, the part after it becomes a
 * C: path.
 */
#include "text/wine_paths.h"

#include <algorithm>

namespace zandrel {
namespace {

constexpr std::string_view DriveC = "/drive_c/";

std::string Backslashed(std::string_view Path) {
  std::string Result(Path);
  std::replace(Result.begin(), Result.end(), '/', '\\');
  return Result;
}

} // namespace

std::optional<std::string> WinePrefixOf(std::string_view ExePath) {
  // The last match counts: /a/drive_c/b/drive_c/x.exe gives /a/drive_c/b.
  std::size_t At = ExePath.rfind(DriveC);
  if (At == std::string_view::npos || At == 0)
    return std::nullopt;
  return std::string(ExePath.substr(0, At));
}

std::string WindowsPathForWine(std::string_view Path, const std::optional<std::string> &Prefix) {
  // Something must follow /drive_c/: with prefix /p, /p/drive_c/x gives C:\x, but /p/drive_c/
  // gives Z:\p\drive_c\.
  if (Prefix && Path.size() > Prefix->size() + DriveC.size() &&
      Path.substr(0, Prefix->size()) == *Prefix &&
      Path.substr(Prefix->size(), DriveC.size()) == DriveC)
    return "C:\\" + Backslashed(Path.substr(Prefix->size() + DriveC.size()));
  return "Z:" + Backslashed(Path);
}

} // namespace zandrel
