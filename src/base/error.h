#pragma once

#include <stdexcept>
#include <string>

namespace zandrel {

// What a file operation met where the system told: the file was not there,
// the disk had no room for it, the user had no right to it, or anything
// else. It chooses the advice shown with the message.
enum class FileFault { Other, NotFound, NoSpace, NoRight };

// The one error type of the program. what() is the final text the user sees,
// in the platform's narrow encoding; the run's trap prints it unchanged.
class Error : public std::runtime_error {
public:
  explicit Error(const std::string &Message) : std::runtime_error(Message) {}

  // A command line the program does not take (an unknown option): the trap
  // shows the message on standard error and ends with ExitUsage.
  static Error Usage(const std::string &Message) {
    Error Result(Message);
    Result.UsageError = true;
    return Result;
  }
  bool IsUsage() const { return UsageError; }

  // A file that could not be opened or written, and why.
  static Error OfFile(const std::string &Message, FileFault Fault) {
    Error Result(Message);
    Result.Fault = Fault;
    return Result;
  }
  FileFault FileFaultMet() const { return Fault; }

private:
  bool UsageError = false;
  FileFault Fault = FileFault::Other;
};

// The exit codes of both programs: done, failed, not understood.
inline constexpr int ExitDone = 0;
inline constexpr int ExitFailed = 1;
inline constexpr int ExitUsage = 2;

} // namespace zandrel
