#include "platform/platform.h"

#include "platform/system_error.h"

#include <cerrno>
#include <cstdlib>
#include <unistd.h>

namespace zandrel::platform {

const std::string_view PathSeparators = "/";

std::string GetTempPath() {
  const char *Dir = std::getenv("TMPDIR");
  std::string Path = Dir && *Dir ? Dir : "/tmp/";
  if (Path.back() != '/')
    Path += '/';
  return Path;
}

std::string GetExecutablePath() {
  std::string Path(256, '\0');
  for (;;) {
    ssize_t Length = readlink("/proc/self/exe", Path.data(), Path.size());
    if (Length < 0)
      RaiseSystemError(errno);
    if (static_cast<std::size_t>(Length) < Path.size()) {
      Path.resize(static_cast<std::size_t>(Length));
      return Path;
    }
    Path.resize(Path.size() * 2);
  }
}

std::string FullPathName(const std::string &Name) {
  if (!Name.empty() && Name[0] == '/')
    return Name;
  char *Cwd = getcwd(nullptr, 0);
  if (!Cwd)
    return Name;
  std::string Path = Cwd;
  std::free(Cwd);
  if (Path.back() != '/')
    Path += '/';
  return Path + Name;
}

} // namespace zandrel::platform
