#include "selection/row_file.h"

#include "platform/platform.h"
#include "wine/wine_paths.h"
#include "wine/wine_prefix.h"

namespace zandrel {
namespace {

bool IsWindowsSeparator(char C) { return C == '\\' || C == '/'; }

// The root of a full Windows folder: "X:", or "\\server\share" for a share.
std::string_view WindowsRootOf(std::string_view Folder) {
  if (DriveOf(Folder))
    return Folder.substr(0, 2);
  if (Folder.size() < 2 || !IsWindowsSeparator(Folder[0]) || !IsWindowsSeparator(Folder[1]))
    return {};
  std::size_t End = 2;
  for (int Part = 0; Part < 2 && End < Folder.size(); ++Part) {
    End = Folder.find_first_of("\\/", End + (Part == 0 ? 0 : 1));
    if (End == std::string_view::npos)
      return Folder;
  }
  return Folder.substr(0, End);
}

std::string WindowsRowFile(std::string_view Value, const std::string &PathsFolder) {
  bool FromRoot = IsWindowsSeparator(Value[0]);
  if (FromRoot && Value.size() > 1 && IsWindowsSeparator(Value[1]))
    return std::string(Value); // a share, or a device path
  if (DriveOf(Value)) {
    if (Value.size() > 2 && IsWindowsSeparator(Value[2]))
      return std::string(Value);
    // "X:name" would start from the drive's current folder, a current
    // folder too: the drive's root stands for it.
    return std::string(Value.substr(0, 2)) + "\\" + std::string(Value.substr(2));
  }
  if (FromRoot)
    return std::string(WindowsRootOf(PathsFolder)) + std::string(Value);
  return PathsFolder + std::string(Value);
}

} // namespace

std::string RowFile(std::string_view Value, const RowFileRules &Rules) {
  if (Value.empty())
    return "";
  if (Rules.WindowsPaths)
    return WindowsRowFile(Value, Rules.PathsFolder);
  if (std::optional<char> Drive = DriveOf(Value))
    return PosixPathOnDrive(Value, Rules.DriveFolder(*Drive));
  if (Value[0] == '/')
    return std::string(Value);
  return Rules.PathsFolder + std::string(Value);
}

RowFileRules RowFileRulesFor(const std::string &PathsFile) {
  RowFileRules Rules;
  Rules.WindowsPaths = platform::RunsWindowsPrograms;
  Rules.PathsFolder = PathsFile.substr(0, PathsFile.find_last_of(platform::PathSeparators) + 1);
  // A relative WINEPREFIX is wine's from the folder it starts in, ours.
  Rules.DriveFolder = [](char Drive) {
    return WineDriveFolder(platform::FullPathName(DefaultWinePrefix()), Drive);
  };
  return Rules;
}

} // namespace zandrel
