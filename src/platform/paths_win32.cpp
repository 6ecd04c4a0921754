#include "platform/platform.h"

#include "platform/system_error.h"
#include "platform/win32_api.h"

#include <vector>

namespace zandrel::platform {
namespace {

// Calls Fetch(Buffer, Size) -> length written, or the size needed when the
// buffer is too small, as GetTempPathA does.
template <typename F> std::string FetchString(F Fetch) {
  std::vector<char> Buffer(MAX_PATH);
  for (;;) {
    DWORD Length = Fetch(Buffer.data(), static_cast<DWORD>(Buffer.size()));
    if (Length == 0)
      RaiseSystemError(GetLastError());
    if (Length < Buffer.size())
      return std::string(Buffer.data(), Length);
    Buffer.resize(Length + 1);
  }
}

} // namespace

const std::string_view PathSeparators = "\\/";

std::string GetTempPath() {
  return FetchString([](char *Buffer, DWORD Size) { return GetTempPathA(Size, Buffer); });
}

std::string GetExecutablePath() {
  std::vector<char> Buffer(MAX_PATH);
  for (;;) {
    DWORD Length = GetModuleFileNameA(nullptr, Buffer.data(), static_cast<DWORD>(Buffer.size()));
    if (Length == 0)
      RaiseSystemError(GetLastError());
    // A full buffer means the path was cut short.
    if (Length < Buffer.size())
      return std::string(Buffer.data(), Length);
    Buffer.resize(Buffer.size() * 2);
  }
}

std::string FullPathName(const std::string &Name) {
  if (Name.empty())
    return Name;
  DWORD Needed = GetFullPathNameA(Name.c_str(), 0, nullptr, nullptr);
  if (Needed == 0)
    return Name;
  std::string Path(Needed, '\0');
  DWORD Length = GetFullPathNameA(Name.c_str(), Needed, Path.data(), nullptr);
  if (Length == 0 || Length >= Needed)
    return Name;
  Path.resize(Length);
  return Path;
}

} // namespace zandrel::platform
