#pragma once

#include <exception>
#include <string>

namespace zandrel {

// The values of one run, all texts in the ANSI code page.
struct RunState {
  std::string FileName;   // first command-line argument
  std::string XmlVer;     // client version from the replay, may be empty
  std::string FileDate;   // battle stamp YYYYMMDDHH, may be empty
  std::string ExeFile;    // chosen client executable, trimmed
  std::string ExeVersion; // its file version text
};

// The whole run inside the one error trap. Returns the exit code: 0 when the
// run completes, 1 when an error ended it. An error met while the trap
// writes its message goes to standard error instead.
int RunZandrel(int Argc, char **Argv) noexcept;

// An error that escaped a program's trap, on standard error, as the
// run-time reports it; best effort. zandrel-setup's trap uses it too.
void ReportEscapedError(const std::exception &E) noexcept;

} // namespace zandrel
