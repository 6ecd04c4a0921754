#include "platform/platform.h"

#include "base/error.h"
#include "base/texts.h"
#include "platform/system_error.h"

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace zandrel::platform {
namespace {

// Makes Dir private unless something is at its name already, and tells
// whether it is now a folder of the user's own. Another user may have taken
// the name first, with a folder, a file or a link: what is there is checked
// after the attempt to make it, without following a link.
bool MakeOwnFolder(const std::string &Dir) {
  if (mkdir(Dir.c_str(), 0700) != 0 && errno != EEXIST)
    return false;
  struct stat Info;
  return lstat(Dir.c_str(), &Info) == 0 && S_ISDIR(Info.st_mode) && Info.st_uid == geteuid();
}

// $XDG_CACHE_HOME, else ~/.cache, without a trailing separator; nothing
// when neither is an absolute path.
std::optional<std::string> CacheFolder() {
  std::string Dir;
  if (const char *Cache = std::getenv("XDG_CACHE_HOME"); Cache && Cache[0] == '/')
    Dir = Cache;
  else if (const char *Home = std::getenv("HOME"); Home && Home[0] == '/')
    Dir = std::string(Home) + "/.cache";
  else
    return std::nullopt;
  while (!Dir.empty() && Dir.back() == '/')
    Dir.pop_back();
  return Dir;
}

// A folder of the user's own in the shared /tmp; when its name is taken
// (by another user, or with a file or a link) or it cannot be made, one in
// the user's cache folder, so that no other user can stop the run.
std::string PrivateTempFolder() {
  std::string Dir = "/tmp/zandrel-" + std::to_string(geteuid());
  if (MakeOwnFolder(Dir))
    return Dir + "/";
  std::string Refused = Str(texts::TempFolderRefused) + "\r\n" + Dir;
  std::optional<std::string> Cache = CacheFolder();
  if (!Cache)
    throw Error(Refused);
  std::string Fallback = *Cache + "/zandrel";
  if (!MakeFolders(*Cache) || !MakeOwnFolder(Fallback))
    throw Error(Refused + "\r\n" + Fallback);
  return Fallback + "/";
}

} // namespace

const std::string_view PathSeparators = "/";

std::string GetTempPath() {
  // The user's own choices first; the runtime folder only when it is the
  // user's own folder, which no one else may write.
  if (const char *Dir = std::getenv("TMPDIR"); Dir && *Dir) {
    std::string Path = Dir;
    return Path.back() == '/' ? Path : Path + '/';
  }
  struct stat Info;
  if (const char *Dir = std::getenv("XDG_RUNTIME_DIR");
      Dir && Dir[0] == '/' && lstat(Dir, &Info) == 0 && S_ISDIR(Info.st_mode) &&
      Info.st_uid == geteuid() && (Info.st_mode & 022) == 0) {
    std::string Path = Dir;
    return Path.back() == '/' ? Path : Path + '/';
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

bool PathIsWithin(const std::string &Path, const std::string &Folder) {
  std::string Dir = Folder.empty() || Folder.back() == '/' ? Folder : Folder + '/';
  return !Dir.empty() && Path.size() > Dir.size() && Path.compare(0, Dir.size(), Dir) == 0;
}

bool MakeFolders(const std::string &Dir) {
  for (std::size_t End = Dir.find('/', 1);; End = Dir.find('/', End + 1)) {
    std::string Part = Dir.substr(0, End);
    if (!Part.empty() && Part.back() != '/' && mkdir(Part.c_str(), 0700) != 0 && errno != EEXIST)
      return false;
    if (End == std::string::npos)
      return true;
  }
}

} // namespace zandrel::platform
