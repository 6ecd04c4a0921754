/*
 * Runs a program's body and turns the outcome into an exit code. The inner handlers pass what Body
 * throws to Say and End. The outer one sends standard exceptions from those two to standard error,
 * since one leaving a noexcept function would end the program.
 */
#include "run/trap.h"

#include "base/error.h"
#include "base/texts.h"
#include "platform/platform.h"
#include "text/console_lines.h"

#include <exception>
#include <new>
#include <string>

namespace zandrel {
namespace {

// Best effort: nothing is left to report a failure here to.
void ReportEscapedError(const std::exception &E) noexcept {
  try {
    std::string Module = "zandrel";
    try {
      std::string Path = platform::GetExecutablePath();
      // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
      // kept.
      Module = Path.substr(Path.find_last_of(platform::PathSeparators) + 1);
    } catch (const std::exception &) {
    }
    std::string Class = dynamic_cast<const Error *>(&E) ? "Error" : "Exception";
    StderrText(texts::EscapedErrorText(Class, Module, E.what()));
  } catch (const std::bad_alloc &) {
  }
}

} // namespace

int RunTrapped(const TrappedRun &Run) noexcept {
  try {
    // Cleared only when Body returns normally.
    bool Failed = true;
    std::string Message;
    try {
      Run.Body();
      Failed = false;
    } catch (const std::bad_alloc &) {
      Message = texts::OutOfMemory;
      Run.Say(Message);
    } catch (const std::exception &E) {
      const Error *Own = dynamic_cast<const Error *>(&E);
      if (Own && Own->IsUsage()) {
        StderrLine(E.what());
        Run.End(true, E.what());
        return ExitUsage;
      }
      Message = E.what();
      Run.Say(Message);
    }
    Run.End(Failed, Message);
    return Failed ? ExitFailed : ExitDone;
  } catch (const std::exception &E) {
    ReportEscapedError(E);
  }
  return 1;
}

} // namespace zandrel
