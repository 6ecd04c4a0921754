#include "run/log.h"

#include "base/error.h"
#include "platform/platform.h"
#include "text/line_ends.h"

namespace zandrel {
namespace {

// Text and a line end, each line end the platform's.
std::string AsLines(std::string_view Text) {
  return WithLineEnds(Text, platform::LineEnd).append(platform::LineEnd);
}

void ConsoleLine(std::string_view Text) {
  platform::WriteStdout(platform::StrToOem(AsLines(Text)));
}

} // namespace

std::string LogPath() { return platform::GetTempPath() + LogFilename; }

void RemoveOldLog() {
  try {
    platform::RemoveFile(LogPath());
  } catch (const Error &) {
    // No temporary folder: Log skips the log as well.
  }
}

void Log(std::string_view Text) {
  try {
    platform::AppendToFile(LogPath(), AsLines(Text));
  } catch (const Error &) {
    // The log is a courtesy: the console still gets every message.
  }
  ConsoleLine(Text);
}

void Prompt(std::string_view Text) { ConsoleLine(Text); }

} // namespace zandrel
