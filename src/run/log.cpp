#include "run/log.h"

#include "base/error.h"
#include "platform/platform.h"
#include "text/console_lines.h"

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
  try {
    platform::AppendToFile(LogPath(), AsLine(Text));
  } catch (const Error &) {
    // The log is a courtesy: the console still gets every message.
  }
  ConsoleLine(Text);
}

} // namespace zandrel
