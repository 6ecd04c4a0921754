#pragma once

// Where a Windows client run under Wine lives, and how it names our files.

#include <optional>
#include <string>
#include <string_view>

namespace zandrel {

// The Wine prefix of an absolute executable path: the folder above the
// last "drive_c" folder on it; nullopt when there is none.
std::optional<std::string> WinePrefixOf(std::string_view ExePath);

// The folder above a POSIX path's last name: "/a/b" of "/a/b/c"; empty
// when the path has no slash.
std::string ParentFolder(const std::string &Path);

// The path without the slashes it ends with, "/" staying as it is.
std::string WithoutFinalSlashes(std::string Path);

// The Windows form of an absolute POSIX path for a program of that prefix:
// C:\... inside the prefix's drive_c, Z:\... (Wine's drive for /) otherwise.
std::string WindowsPathForWine(std::string_view Path, const std::optional<std::string> &Prefix);

// The drive letter, in lower case, of a path that starts with one and ':'
// ("G:\...", "g:/...", "g:x"); nullopt for any other.
std::optional<char> DriveOf(std::string_view Path);

// The POSIX path of a Windows path "X:\..." in a prefix: under drive_c for
// C:, under dosdevices (Wine's links to the drives) for other letters, with
// no final separator; nullopt for a path without a drive letter.
std::optional<std::string> PosixPathForWine(std::string_view WindowsPath, std::string_view Prefix);

// The POSIX path of a Windows path "X:\..." on a drive whose folder is
// DriveFolder: the rest of the path, with '/' for '\', below that folder.
std::string PosixPathOnDrive(std::string_view WindowsPath, std::string_view DriveFolder);

// The folder a prefix's drive link dosdevices/x: leads to, given the target
// the link holds: an absolute target as it is, a relative one (Wine writes
// "../drive_c") taken from the dosdevices folder.
std::string DriveLinkFolder(std::string_view Prefix, std::string_view Target);

// The user's TEMP folder as a prefix's user.reg sets it: the "TEMP" value of
// its [Environment] key, %NAME% references expanded from the values of
// [Volatile Environment] and [Environment] (USERPROFILE, which Wine does
// not store, from HOMEDRIVE and HOMEPATH); nullopt when it is missing or
// names an unknown variable. Registry escapes are undone, \x as UTF-8.
std::optional<std::string> WineTempFolder(std::string_view UserReg);

} // namespace zandrel
