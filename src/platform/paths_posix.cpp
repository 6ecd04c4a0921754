#include "platform/platform.h"

#include "base/error.h"
#include "base/texts.h"
#include "platform/system_error.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace zandrel::platform {
namespace {

// A folder of the user's own in the shared /tmp, made private. Another user
// may have taken the name first, with a folder, a file or a link: what is
// there is checked after the attempt to make it, without following a link.
std::string PrivateTempFolder() {
  std::string Dir = "/tmp/zandrel-" + std::to_string(geteuid());
  if (mkdir(Dir.c_str(), 0700) != 0 && errno != EEXIST)
    RaiseSystemError(errno);
  struct stat Info;
  if (lstat(Dir.c_str(), &Info) != 0)
    RaiseSystemError(errno);
  if (!S_ISDIR(Info.st_mode) || Info.st_uid != geteuid())
    throw Error(texts::TempFolderRefused.str() + "\r\n" + Dir);
  return Dir + "/";
}

} // namespace

const std::string_view PathSeparators = "/";

std::string GetTempPath() {
  // The user's own choices first.
  for (const char *Name : {"TMPDIR", "XDG_RUNTIME_DIR"}) {
    const char *Dir = std::getenv(Name);
    if (Dir && *Dir) {
      std::string Path = Dir;
      return Path.back() == '/' ? Path : Path + '/';
    }
  }
  return PrivateTempFolder();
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
