/*
 * Builds the hand-off file's text and path from the executable's version and the client's start,
 * and writes the file.
 */
#include "run/handoff.h"

#include "platform/platform.h"

namespace zandrel {

std::string VersionText(const FileVersion &Version) {
  // Each 32-bit number holds two parts, the higher first: MS 0x00010012 and LS 0x00030000 are 1,
  // 18, 3 and 0, which gives "1.18.3".
  const std::uint32_t Parts[] = {Version.MS >> 16, Version.MS & 0xFFFF, Version.LS >> 16,
                                 Version.LS & 0xFFFF};
  std::size_t Count = Parts[3] != 0 ? 4 : 3;
  std::string Text;
  for (std::size_t I = 0; I < Count; ++I) {
    if (I > 0)
      Text += '.';
    Text += std::to_string(Parts[I]);
  }
  return Text;
}

std::string GetExeVersion(const std::string &AFileName) {
  std::optional<FileVersion> Version = platform::ReadFileVersion(AFileName);
  return Version ? VersionText(*Version) : std::string();
}

std::string HandOffText(const std::string &ExeVersion, const std::string &ReplayPath) {
  return "[" + ExeVersion + "]\r\n" + ReplayPath + "\r\n";
}

// Nothing is put between the two, so TempPath must already end in a separator.
std::string HandOffPath(const ClientStart &Start) { return Start.TempPath + HandOffFilename; }

void WriteHandOffFile(const ClientStart &Start, const std::string &ExeVersion) {
  platform::WriteNewFile(HandOffPath(Start), HandOffText(ExeVersion, HandOffReplayPath(Start)));
}

} // namespace zandrel
