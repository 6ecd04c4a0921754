#pragma once

// Reading what Windows programs installed in a Wine prefix recorded, from
// the prefix's own files, without Wine.

#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

// The InstallLocation of every uninstall entry whose Publisher names
// Wargaming or Lesta, in file order, from the text of a Wine registry file
// (system.reg for the machine, user.reg for the user): sections
// [Software\\(Wow6432Node\\)Microsoft\\Windows\\CurrentVersion\\Uninstall\\<key>]
// with quoted values, "\\" for a backslash and "\x<hex>" for other
// characters (given here in UTF-8).
std::vector<std::string> UninstallLocationsInRegFile(std::string_view Text);

// True when a publisher (an uninstall entry's, or the name of its folder in
// ProgramData) is one whose games we look for.
bool IsGamePublisher(std::string_view Publisher);

} // namespace zandrel
