#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

// The first argument of a raw Windows command line, after the program's own
// name. Runs of characters 0x01-0x20 separate arguments; a double quote
// toggles quoting and is dropped; there are no escapes; an empty "" where an
// argument would start is skipped. Nothing after a zero character is read.
// nullopt when there is no argument. The same rules for the ANSI command
// line (bytes) and the wide one (UTF-16 units).
std::optional<std::string> FirstCommandLineArgument(std::string_view CommandLine);
std::optional<std::wstring> FirstCommandLineArgument(std::wstring_view CommandLine);

// Every argument after the program's own name, by the same rules.
std::vector<std::string> CommandLineArguments(std::string_view CommandLine);
std::vector<std::wstring> CommandLineArguments(std::wstring_view CommandLine);

// One parameter for a Windows command line: in double quotes, with every
// double quote inside doubled.
std::string QuoteParameter(std::string_view Parameter);

// One word for a POSIX shell: in single quotes, each single quote inside
// closed, escaped and reopened ('\''), so that the shell reads back the
// parameter as it is, whatever it holds.
std::string ShellQuoted(std::string_view Parameter);

} // namespace zandrel
