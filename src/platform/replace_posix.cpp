#include "platform/platform.h"

#include "base/error.h"
#include "base/texts.h"
#include "platform/dirs.h"
#include "platform/system_error.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zandrel::platform {
namespace {

// errno of the failed write, ENOSPC for a write that wrote nothing; 0 when
// all is on the disk.
int WriteAllOf(int Fd, std::string_view Bytes) {
  unsigned long Code = 0;
  if (!WriteAll(Fd, Bytes, Code))
    return Code != 0 ? static_cast<int>(Code) : ENOSPC;
  return fsync(Fd) == 0 ? 0 : errno;
}

// Gives the open file the permissions of the file at RightsOf, if there is
// one; errno of a failure.
int TakeRights(int Fd, const std::string &RightsOf) {
  struct stat Info;
  if (stat(RightsOf.c_str(), &Info) != 0)
    return 0;
  return fchmod(Fd, Info.st_mode & 0777) == 0 ? 0 : errno;
}

// The file a link at Path names, else Path itself.
std::string FileNamedBy(const std::string &Path) {
  struct stat Info;
  if (lstat(Path.c_str(), &Info) != 0 || !S_ISLNK(Info.st_mode))
    return Path;
  return PathIdentity(Path);
}

// The permissions of the folder holding Path, execute aside; 0600 when it
// cannot be asked.
mode_t FolderRights(const std::string &Path) {
  std::size_t Slash = Path.rfind('/');
  std::string Folder = Slash == std::string::npos ? "." : Path.substr(0, Slash + 1);
  struct stat Info;
  if (stat(Folder.c_str(), &Info) != 0)
    return 0600;
  return Info.st_mode & 0666;
}

// The open lock file, or -1 with errno set. Read access is all flock needs,
// and all a file another user made gives us.
int OpenLockFile(const std::string &Path, bool Create) {
  // O_NOFOLLOW: a link planted at the name in a shared folder must not make
  // us create another file; O_NONBLOCK: nor a FIFO hang the run.
  int Flags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  if (Create) {
    int Fd = open(Path.c_str(), Flags | O_CREAT | O_EXCL, 0600);
    // Set apart from the umask: whoever may write the folder's paths file
    // may lock it.
    if (Fd >= 0 && fchmod(Fd, FolderRights(Path)) != 0) {
      int Code = errno;
      close(Fd);
      errno = Code;
      return -1;
    }
    if (Fd >= 0 || errno != EEXIST)
      return Fd;
  }
  return open(Path.c_str(), Flags);
}

} // namespace

FileLock::FileLock(const std::string &APath, bool Create) : Path(APath) {
  int Fd = OpenLockFile(Path, Create);
  if (Fd < 0) {
    Failure = static_cast<unsigned long>(errno);
    return;
  }
  struct stat Info;
  int Code = fstat(Fd, &Info) != 0 ? errno : S_ISREG(Info.st_mode) ? 0 : EINVAL;
  while (Code == 0 && flock(Fd, LOCK_EX) != 0)
    if (errno != EINTR)
      Code = errno;
  if (Code != 0) {
    close(Fd);
    Failure = static_cast<unsigned long>(Code);
    return;
  }
  Handle = Fd;
}

FileLock::~FileLock() {
  if (Handle >= 0)
    close(static_cast<int>(Handle));
}

void FileLock::Require() const {
  if (Handle < 0)
    RaiseCreateError(Path, Failure);
}

void CheckWritable(const std::string &Name) {
  std::string Path = FileNamedBy(Name);
  // O_NONBLOCK: a FIFO planted at the name must not hang the run.
  int Fd = open(Path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (Fd < 0) {
    int Code = errno;
    RaiseCreateError(Path, Code);
  }
  struct stat Info;
  bool ReadOnly = fstat(Fd, &Info) == 0 && (Info.st_mode & 0222) == 0;
  close(Fd);
  if (ReadOnly)
    RaiseCreateError(Path, EACCES);
}

void ReplaceFileAtomically(const std::string &Name, std::string_view Bytes,
                           const std::string &RightsOf) {
  std::string Path = FileNamedBy(Name);
  std::string Beside = Path + ".tmp";
  // O_NOFOLLOW: the folder may be shared, and a link planted at the
  // temporary name must not redirect the write. A stale file of an
  // interrupted run is overwritten.
  int Fd = open(Beside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (Fd < 0) {
    int Code = errno;
    RaiseCreateError(Beside, Code);
  }
  int Code = TakeRights(Fd, RightsOf);
  if (Code == 0)
    Code = WriteAllOf(Fd, Bytes);
  close(Fd);
  // A full disk is named with the file it stopped.
  if (Code != 0) {
    unlink(Beside.c_str());
    RaiseCreateError(Beside, Code);
  }
  if (rename(Beside.c_str(), Path.c_str()) != 0) {
    Code = errno;
    unlink(Beside.c_str());
    RaiseCreateError(Path, Code);
  }
}

} // namespace zandrel::platform
