#pragma once

// Where a Windows client run under Wine lives, and how it names our files.

#include <optional>
#include <string>
#include <string_view>

namespace zandrel {

// The Wine prefix of an absolute executable path: the folder above the
// last "drive_c" folder on it; nullopt when there is none.
std::optional<std::string> WinePrefixOf(std::string_view ExePath);

// The Windows form of an absolute POSIX path for a program of that prefix:
// C:\... inside the prefix's drive_c, Z:\... (Wine's drive for /) otherwise.
std::string WindowsPathForWine(std::string_view Path, const std::optional<std::string> &Prefix);

} // namespace zandrel
