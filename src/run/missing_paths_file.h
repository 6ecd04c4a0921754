#pragma once

#include <string>

namespace zandrel {

// The paths file's text (see ReadPathsFile). When there is no such file,
// the error also names each place it is looked for and says how to get
// one: run zandrel-setup, or on Windows, from a program started inside a
// zip file, unpack it first.
std::string ReadWotPaths(const std::string &PathsFile);

} // namespace zandrel
