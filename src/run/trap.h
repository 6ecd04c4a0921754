#pragma once

// The one trap of both programs: every error ends the run with its message,
// and the exit code tells how it went.

#include <functional>
#include <string_view>

namespace zandrel {

// A program's run as the trap drives it.
struct TrappedRun {
  std::function<void()> Body;
  // Shows a message: on the console, and in the log where the program has one.
  std::function<void(std::string_view)> Say;
  // Called last, with the error's message after it was said when Body
  // failed (empty otherwise): the wait for Enter in a console of the
  // program's own, the launcher's dialog where no one sees the console.
  std::function<void(bool Failed, std::string_view Message)> End;
};

// Runs Body, says the message of an error that ends it ("Out of memory" for
// a lack of memory), then calls End. Returns 0 when Body completed, else 1.
// A usage error (Error::Usage) is written to standard error instead, and
// the result is 2.
// What escapes Say or End (the console itself failing) goes to standard
// error, as the run-time reports an error that escaped.
int RunTrapped(const TrappedRun &Run) noexcept;

} // namespace zandrel
