#pragma once

#include <stdexcept>
#include <string>

namespace zandrel {

// The one error type of the program. what() is the final text the user sees,
// in the ANSI code page (Windows-1251); the run's trap prints it unchanged.
class Error : public std::runtime_error {
public:
  explicit Error(const std::string &Message) : std::runtime_error(Message) {}
};

// Message texts of the run-time services. OsText is the operating system's
// message, already trimmed (see TrimOsMessage).
std::string OpenErrorText(const std::string &FullPath, const std::string &OsText);
std::string CreateErrorText(const std::string &FullPath, const std::string &OsText);
std::string SystemErrorText(unsigned long Code, const std::string &OsText);

// At most 256 characters, then every trailing byte <= 32 and every trailing
// full stop removed.
std::string TrimOsMessage(std::string Text);

inline constexpr const char *StreamWriteError = "Stream write error";
inline constexpr const char *OutOfMemory = "Out of memory";

} // namespace zandrel
