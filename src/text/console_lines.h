#pragma once

// The one console writer of both programs. Our texts join their lines with
// CR LF; on the console each CR LF, and the end a Line form adds, is the
// platform's line end (platform::LineEnd): CR LF on Windows, LF elsewhere.
// Narrow text is converted to the console's charset (platform::StrToOem)
// after its line ends are set; console bytes (PathForConsole's) are written
// as they are. Standard output raises "I/O error %d" when it fails; standard
// error is best effort, for the trap.

#include <string>
#include <string_view>

namespace zandrel {

// Text with each CR LF and a line end after it the platform's line end,
// unconverted: a line of the log.
std::string AsLine(std::string_view Text);

// Narrow text to standard output, with and without a line end after it.
void ConsoleLine(std::string_view Text);
void ConsoleText(std::string_view Text);

// A line of bytes already in the console's charset.
void ConsoleBytesLine(std::string_view ConsoleBytes);

// A line of narrow text followed by a path as platform::PathForConsole
// spells it.
void ConsolePathLine(std::string_view Text, const std::string &Path);

// Narrow text to standard error, with and without a line end after it.
void StderrLine(std::string_view Text);
void StderrText(std::string_view Text);

} // namespace zandrel
