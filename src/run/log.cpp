#include "run/log.h"

#include "base/error.h"
#include "platform/platform.h"

namespace zandrel {
namespace {

void ConsoleLine(std::string_view Text) {
  platform::WriteStdout(platform::StrToOem(Text) + "\r\n");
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
    platform::AppendToFile(LogPath(), std::string(Text) + "\r\n");
  } catch (const Error &) {
    // The log is a courtesy: the console still gets every message.
  }
  ConsoleLine(Text);
}

void Prompt(std::string_view Text) { ConsoleLine(Text); }

} // namespace zandrel
