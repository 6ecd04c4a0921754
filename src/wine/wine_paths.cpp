/*
 * Translates between the POSIX paths of the host and the Windows paths a program in a Wine prefix
 * sees, and works out that program's TEMP folder from registry text. Everything here is string
 * work: nothing reads a file, follows a link or checks that a path exists, so callers pass in the
 * registry text and link targets. WineTempFolder looks values up line by line through
 * RegistryValue and returns a Windows path, which PosixPathForWine can then turn into a host path
 * by way of DriveOf and PosixPathOnDrive.
 */
#include "wine/wine_paths.h"

#include "base/case_fold.h"
#include "wine/reg_file.h"

#include <algorithm>

namespace zandrel {
namespace {

constexpr std::string_view DriveC = "/drive_c/";

// The string value Name of the key Section in a registry file; names
// compare ignoring case, as Windows compares them.
std::optional<std::string> RegistryValue(std::string_view Reg, std::string_view Section,
                                         std::string_view Name) {
  bool InSection = false;
  while (!Reg.empty()) {
    std::string_view Line = NextRegLine(Reg);
    // Every key line sets the flag anew, so a value counts only under its own key. The key is
    // compared as the file writes it, so a Section with backslashes would need them doubled.
    if (std::optional<std::string_view> Key = RegKeyOf(Line))
      InSection = EqualIgnoringCaseUtf8(*Key, Section);
    else if (InSection)
      if (std::optional<std::string> Value = RegStringValue(Line, Name))
        return Value;
  }
  return std::nullopt;
}

std::optional<std::string> EnvironmentValue(std::string_view UserReg, std::string_view Name) {
  // The order matters: a value under "Volatile Environment" hides one of the same name under
  // "Environment".
  for (std::string_view Section : {"Volatile Environment", "Environment"})
    if (std::optional<std::string> Value = RegistryValue(UserReg, Section, Name))
      return Value;
  if (!EqualIgnoringCaseUtf8(Name, "USERPROFILE"))
    return std::nullopt;
  std::optional<std::string> Drive = EnvironmentValue(UserReg, "HOMEDRIVE");
  std::optional<std::string> Path = EnvironmentValue(UserReg, "HOMEPATH");
  return Drive && Path ? std::optional(*Drive + *Path) : std::nullopt;
}

// A folder to append "/name" to: "/" becomes empty.
std::string_view WithoutFinalSlash(std::string_view Path) {
  while (!Path.empty() && Path.back() == '/')
    Path.remove_suffix(1);
  return Path;
}

std::string Backslashed(std::string_view Path) {
  std::string Result(Path);
  std::replace(Result.begin(), Result.end(), '/', '\\');
  return Result;
}

} // namespace

std::string ParentFolder(const std::string &Path) {
  std::size_t Slash = Path.find_last_of('/');
  return Slash == std::string::npos ? std::string() : Path.substr(0, Slash);
}

std::string WithoutFinalSlashes(std::string Path) {
  while (Path.size() > 1 && Path.back() == '/')
    Path.pop_back();
  return Path;
}

std::optional<std::string> WinePrefixOf(std::string_view ExePath) {
  // The slashes in DriveC make this match a whole folder name only. A match at 0 would leave an
  // empty prefix, so it counts as none.
  std::size_t At = ExePath.rfind(DriveC);
  if (At == std::string_view::npos || At == 0)
    return std::nullopt;
  return std::string(ExePath.substr(0, At));
}

std::string WindowsPathForWine(std::string_view Path, const std::optional<std::string> &Prefix) {
  // The slash after drive_c must match and something must follow it: with prefix "/p",
  // "/p/drive_c/a/b" gives "C:\a\b", but "/p/drive_c" itself gives "Z:\p\drive_c".
  if (Prefix && Path.size() > Prefix->size() + DriveC.size() &&
      Path.substr(0, Prefix->size()) == *Prefix &&
      Path.substr(Prefix->size(), DriveC.size()) == DriveC)
    return "C:\\" + Backslashed(Path.substr(Prefix->size() + DriveC.size()));
  return "Z:" + Backslashed(Path);
}

std::optional<char> DriveOf(std::string_view Path) {
  // A drive is an ASCII letter, whatever the locale takes for one.
  char Drive = Path.empty() ? '\0' : static_cast<char>(Path[0] | 0x20);
  if (Path.size() < 2 || Path[1] != ':' || Drive < 'a' || Drive > 'z')
    return std::nullopt;
  return Drive;
}

std::optional<std::string> PosixPathForWine(std::string_view WindowsPath, std::string_view Prefix) {
  std::optional<char> Drive = DriveOf(WindowsPath);
  if (!Drive)
    return std::nullopt;
  std::string Folder(WithoutFinalSlash(Prefix));
  Folder += *Drive == 'c' ? std::string("/drive_c") : std::string("/dosdevices/") + *Drive + ':';
  return PosixPathOnDrive(WindowsPath, Folder);
}

std::string PosixPathOnDrive(std::string_view WindowsPath, std::string_view DriveFolder) {
  std::string Path(WithoutFinalSlash(DriveFolder));
  std::string Rest(WindowsPath.substr(std::min<std::size_t>(2, WindowsPath.size())));
  std::replace(Rest.begin(), Rest.end(), '\\', '/');
  while (!Rest.empty() && Rest.back() == '/')
    Rest.pop_back();
  // A bare drive such as "G:" gives the folder itself; the root folder, emptied above, becomes "/"
  // again.
  if (Rest.empty())
    return Path.empty() ? "/" : Path;
  return Path + (Rest.front() == '/' ? "" : "/") + Rest;
}

std::string DriveLinkFolder(std::string_view Prefix, std::string_view Target) {
  if (!Target.empty() && Target.front() == '/')
    return std::string(Target);
  std::string Folder = std::string(WithoutFinalSlash(Prefix)) + "/dosdevices";
  // dosdevices is a folder of the prefix, so ".." is the folder above it.
  for (;;) {
    // Only leading "./" and "../" steps are resolved. For prefix "/p" and target "../drive_c",
    // "/p/dosdevices" shrinks to "/p" and the result is "/p/drive_c".
    if (Target.substr(0, 2) == "./") {
      Target.remove_prefix(2);
    } else if (Target.substr(0, 3) == "../" || Target == "..") {
      // With no slash left, rfind gives npos and the minimum turns the erase into a no-op at the
      // end, so surplus ".." steps stay at the root.
      Folder.erase(std::min(Folder.rfind('/'), Folder.size()));
      Target.remove_prefix(std::min<std::size_t>(3, Target.size()));
    } else {
      break;
    }
  }
  Target = WithoutFinalSlash(Target);
  if (Target.empty())
    return Folder.empty() ? "/" : Folder;
  return Folder + "/" + std::string(Target);
}

std::optional<std::string> WineTempFolder(std::string_view UserReg) {
  std::optional<std::string> Temp = RegistryValue(UserReg, "Environment", "TEMP");
  if (!Temp)
    return std::nullopt;
  std::string Expanded;
  for (std::size_t Pos = 0; Pos < Temp->size();) {
    std::size_t Open = Temp->find('%', Pos);
    std::size_t Close = Open == std::string::npos ? Open : Temp->find('%', Open + 1);
    // Without a closing '%' the rest is taken literally, a lone '%' included.
    if (Close == std::string::npos) {
      Expanded += Temp->substr(Pos);
      break;
    }
    std::optional<std::string> Value =
        EnvironmentValue(UserReg, std::string_view(*Temp).substr(Open + 1, Close - Open - 1));
    if (!Value)
      return std::nullopt;
    // The inserted value is not scanned again. For "%USERPROFILE%\Temp", Open is 0 and Close 12,
    // so the scan resumes at 13 and appends "\Temp".
    Expanded += Temp->substr(Pos, Open - Pos) + *Value;
    Pos = Close + 1;
  }
  return Expanded;
}

} // namespace zandrel
