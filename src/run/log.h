#pragma once

#include <string>
#include <string_view>

namespace zandrel {

inline constexpr const char *LogFilename = "Zandrel.log.txt";

// The log's path: the temporary directory and LogFilename.
std::string LogPath();

// Removes whatever entry is at the log's name, left by an earlier run or
// planted there, links included; a failure leaves it to Log to skip the log.
void RemoveOldLog();

// Appends Text and a line end to the log (narrow text; any failure of the
// log is dropped), then writes it on the console as ConsoleLine does. The
// line end, and each CR LF inside Text, is the platform's (see AsLine). A
// console failure raises "I/O error %d".
void Log(std::string_view Text);

} // namespace zandrel
