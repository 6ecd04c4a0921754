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
// log is dropped), then writes Text converted for the console and a line end
// to standard output. The line end, and each CR LF inside Text, is the
// platform's (platform::LineEnd): CR LF on Windows, LF elsewhere. A console
// failure raises "I/O error %d".
void Log(std::string_view Text);

// Writes a prompt of the console's own, as Log writes the console: the wait
// for Enter concerns the player at the window, never the log.
void Prompt(std::string_view Text);

} // namespace zandrel
