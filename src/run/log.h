#pragma once

#include <string>
#include <string_view>

namespace zandrel {

inline constexpr const char *LogFilename = "Zandrel.log.txt";

// The log's path: the temporary directory and LogFilename.
std::string LogPath();

// Appends Text and CR LF to the log (Windows-1251; any failure of the log is
// dropped), then writes Text converted for the console and CR LF to standard
// output. A console failure raises "I/O error %d".
void Log(std::string_view Text);

} // namespace zandrel
