/*
 * Builds each output whole, with its line end, before a single platform write; the forms differ in
 * whether they add that end, whether they convert the charset and which stream they take.
 */
#include "text/console_lines.h"

#include "platform/dirs.h"
#include "platform/platform.h"
#include "text/line_ends.h"

namespace zandrel {
namespace {

std::string Lines(std::string_view Text) { return WithLineEnds(Text, platform::LineEnd); }

} // namespace

std::string AsLine(std::string_view Text) { return Lines(Text).append(platform::LineEnd); }

void ConsoleLine(std::string_view Text) { platform::WriteStdout(platform::StrToOem(AsLine(Text))); }

void ConsoleText(std::string_view Text) { platform::WriteStdout(platform::StrToOem(Lines(Text))); }

void ConsoleBytesLine(std::string_view ConsoleBytes) {
  platform::WriteStdout(AsLine(ConsoleBytes));
}

void ConsolePathLine(std::string_view Text, const std::string &Path) {
  // Only Text goes through StrToOem: the path is already console bytes, and a second conversion
  // could garble it.
  ConsoleBytesLine(platform::StrToOem(Text) + platform::PathForConsole(Path));
}

void StderrLine(std::string_view Text) { platform::WriteStderr(platform::StrToOem(AsLine(Text))); }

void StderrText(std::string_view Text) { platform::WriteStderr(platform::StrToOem(Lines(Text))); }

} // namespace zandrel
