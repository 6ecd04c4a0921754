#include "run/log.h"

#include "base/error.h"
#include "platform/platform.h"
#include "text/line_ends.h"

namespace zandrel {

std::string LogPath() { return platform::GetTempPath() + LogFilename; }

void RemoveOldLog() {
  try {
    platform::RemoveFile(LogPath());
  } catch (const Error &) {
    // No temporary folder: Log skips the log as well.
  }
}

void Log(std::string_view Text) {
  std::string Lines = WithLineEnds(Text, platform::LineEnd).append(platform::LineEnd);
  try {
    platform::AppendToFile(LogPath(), Lines);
  } catch (const Error &) {
    // The log is a courtesy: the console still gets every message.
  }
  platform::WriteStdout(platform::StrToOem(Lines));
}

} // namespace zandrel
