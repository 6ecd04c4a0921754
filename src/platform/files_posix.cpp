#include "platform/platform.h"

#include "base/error.h"
#include "base/texts.h"
#include "platform/system_error.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace zandrel::platform {

bool WriteAll(std::intptr_t Handle, std::string_view Bytes, unsigned long &Code) {
  int Fd = static_cast<int>(Handle);
  // A closed pipe or a file size limit must give an error, not kill the
  // program. Set once.
  static const bool PipeErrorsReported =
      std::signal(SIGPIPE, SIG_IGN) != SIG_ERR && std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
  (void)PipeErrorsReported;
  while (!Bytes.empty()) {
    ssize_t Written = write(Fd, Bytes.data(), Bytes.size());
    if (Written < 0 && errno == EINTR)
      continue;
    if (Written <= 0) {
      Code = Written < 0 ? static_cast<unsigned long>(errno) : 0;
      return false;
    }
    Bytes.remove_prefix(static_cast<std::size_t>(Written));
  }
  return true;
}

namespace {

// The text-file code of a failed console write: the run-time library's own
// code where errno means the same, else errno.
unsigned long IoCode(unsigned long Errno) {
  switch (Errno) {
  case 0:
  case ENOSPC:
  case EDQUOT:
    return texts::IoDiskFull;
  case ENOENT:
    return texts::IoFileNotFound;
  case EMFILE:
  case ENFILE:
    return texts::IoTooManyOpenFiles;
  case EACCES:
  case EPERM:
    return texts::IoAccessDenied;
  default:
    return Errno;
  }
}

// Our files live in a folder others may write to. They are opened without
// following a link and without blocking (a FIFO there must not hang the
// run), and used only when they are regular files of our own: anything
// else planted at the name is refused.
int OpenOwnFile(const std::string &Path, int Flags) {
  int Fd = open(Path.c_str(), Flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (Fd < 0) {
    int Code = errno;
    RaiseOpenError(Path, static_cast<unsigned long>(Code));
  }
  struct stat Info;
  if (fstat(Fd, &Info) != 0 || !S_ISREG(Info.st_mode) || Info.st_uid != geteuid()) {
    close(Fd);
    throw Error(texts::OpenErrorText(FullPathName(Path), texts::NotOwnRegularFile));
  }
  return Fd;
}

// Copies the open file In to a new file To, made for the user alone. The
// name must be free: O_EXCL neither follows nor replaces what is there.
NewEntry CopyToNewFile(int In, const std::string &To) {
  int Out = open(To.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (Out < 0)
    return errno == EEXIST ? NewEntry::NameTaken : NewEntry::Failed;
  bool Copied = true;
  unsigned long Code = 0;
  char Buffer[64 * 1024];
  for (;;) {
    ssize_t Got = read(In, Buffer, sizeof Buffer);
    if (Got < 0 && errno == EINTR)
      continue;
    if (Got <= 0) {
      Copied = Got == 0;
      break;
    }
    if (!WriteAll(Out, std::string_view(Buffer, static_cast<std::size_t>(Got)), Code)) {
      Copied = false;
      break;
    }
  }
  if (close(Out) != 0 || !Copied) {
    unlink(To.c_str());
    return NewEntry::Failed;
  }
  return NewEntry::Made;
}

// The reason a name that opens is no file to read: a folder gives the
// system's own word; a device or a FIFO ours.
std::string NotAFileReason(const struct stat &Info) {
  return S_ISDIR(Info.st_mode) ? SystemMessage(EISDIR) : std::string(texts::NotARegularFile);
}

} // namespace

bool FileExists(const std::string &Name) {
  struct stat Info;
  return !Name.empty() && stat(Name.c_str(), &Info) == 0 && !S_ISDIR(Info.st_mode);
}

void RemoveFile(const std::string &Name) { unlink(Name.c_str()); }

NewEntry LinkOrCopyFile(const std::string &From, const std::string &To) {
  // The file is opened once, and that very file is linked or copied: a
  // FIFO put there meanwhile cannot block the run.
  int In = open(From.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (In < 0)
    return NewEntry::Failed;
  struct stat Info;
  NewEntry Made = NewEntry::Failed;
  if (fstat(In, &Info) == 0 && S_ISREG(Info.st_mode)) {
    // A link is the file itself, with its owner and rights: where its
    // folders kept others out, a second name elsewhere would let them read
    // it. Only a file no one else may open is linked.
    bool Private = Info.st_uid == geteuid() && (Info.st_mode & 077) == 0;
    // The open file's name in /proc, followed, is the file itself. linkat
    // never follows nor replaces an entry at To.
    std::string Open = "/proc/self/fd/" + std::to_string(In);
    if (Private && linkat(AT_FDCWD, Open.c_str(), AT_FDCWD, To.c_str(), AT_SYMLINK_FOLLOW) == 0)
      Made = NewEntry::Made;
    else if (Private && errno == EEXIST)
      Made = NewEntry::NameTaken;
    else
      Made = CopyToNewFile(In, To);
  }
  close(In);
  return Made;
}

bool MaybeSameFile(const std::string &A, const std::string &B) {
  struct stat First, Second;
  return stat(A.c_str(), &First) == 0 && stat(B.c_str(), &Second) == 0 &&
         First.st_dev == Second.st_dev && First.st_ino == Second.st_ino;
}

std::int64_t SecondsNow() { return static_cast<std::int64_t>(time(nullptr)); }

void RemoveRegularFile(const std::string &Path) {
  // lstat: a link is judged by itself, and left alone.
  struct stat Info;
  if (lstat(Path.c_str(), &Info) == 0 && S_ISREG(Info.st_mode) && Info.st_uid == geteuid())
    unlink(Path.c_str());
}

InputFile::InputFile(const std::string &Path, Sharing) {
  // POSIX has no share modes. O_NONBLOCK keeps a FIFO from hanging the run;
  // regular files ignore it. Only a regular file is read: a device or a
  // FIFO may never end.
  int Fd = open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (Fd < 0) {
    int Code = errno;
    RaiseOpenError(Path, static_cast<unsigned long>(Code));
  }
  struct stat Info = {};
  if (fstat(Fd, &Info) != 0 || !S_ISREG(Info.st_mode)) {
    close(Fd);
    throw Error(texts::OpenErrorText(FullPathName(Path), NotAFileReason(Info)));
  }
  Handle = Fd;
}

InputFile::~InputFile() { close(static_cast<int>(Handle)); }

std::size_t InputFile::Read(char *Buffer, std::size_t Size) {
  std::size_t Total = 0;
  while (Total < Size) {
    ssize_t Got = read(static_cast<int>(Handle), Buffer + Total, Size - Total);
    if (Got < 0 && errno == EINTR)
      continue;
    if (Got < 0)
      RaiseSystemError(errno);
    if (Got == 0)
      break;
    Total += static_cast<std::size_t>(Got);
  }
  return Total;
}

std::uint64_t InputFile::SizeHint() const {
  struct stat Info;
  if (fstat(static_cast<int>(Handle), &Info) != 0 || !S_ISREG(Info.st_mode) || Info.st_size < 0)
    return 0;
  return static_cast<std::uint64_t>(Info.st_size);
}

void AppendToFile(const std::string &Path, std::string_view Bytes) {
  int Fd = OpenOwnFile(Path, O_WRONLY | O_CREAT | O_APPEND);
  unsigned long Code = 0;
  bool Written = WriteAll(Fd, Bytes, Code);
  close(Fd);
  if (!Written)
    RaiseStreamWriteError(Path, Code);
}

void WriteNewFile(const std::string &Path, std::string_view Bytes) {
  // Written beside the name and renamed to it: a reader sees a whole file or
  // none, never a part, and whatever was at the name (a link, a FIFO, a file
  // with other names) is replaced, not written through.
  std::string Beside = Path + ".XXXXXX";
  int Fd = mkostemp(Beside.data(), O_CLOEXEC);
  unsigned long Code = static_cast<unsigned long>(errno);
  if (Fd < 0)
    RaiseCreateError(Path, Code);
  bool Written = WriteAll(Fd, Bytes, Code);
  close(Fd);
  if (!Written) {
    unlink(Beside.c_str());
    RaiseStreamWriteError(Path, Code);
  }
  // What is at the name goes first: ext4 writes a new file out at once when
  // it is renamed over an existing one, about half a millisecond a run. An
  // entry that cannot go (a folder, another user's file) fails the rename.
  unlink(Path.c_str());
  if (rename(Beside.c_str(), Path.c_str()) == 0)
    return;
  Code = static_cast<unsigned long>(errno);
  unlink(Beside.c_str());
  RaiseCreateError(Path, Code);
}

const std::string_view LineEnd = "\n";

void WriteStdout(std::string_view Bytes) {
  unsigned long Code = 0;
  if (!WriteAll(STDOUT_FILENO, Bytes, Code))
    throw Error(texts::IoErrorText(IoCode(Code)));
}

void WriteStderr(std::string_view Bytes) noexcept {
  unsigned long Code = 0;
  WriteAll(STDERR_FILENO, Bytes, Code);
}

// O_TMPFILE makes a file that never has a name; where the file system
// cannot, a named one goes at once.
OutputCapture CaptureStdout() {
  std::string Folder;
  try {
    Folder = GetTempPath();
  } catch (const Error &) {
    return {};
  }
  int File = open(Folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (File < 0) {
    std::string Name = Folder + "zandrel-output-XXXXXX";
    File = mkostemp(Name.data(), O_CLOEXEC);
    if (File >= 0)
      unlink(Name.c_str());
  }
  int Saved = File < 0 ? -1 : fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
  if (Saved < 0 || dup2(File, STDOUT_FILENO) < 0) {
    if (File >= 0)
      close(File);
    if (Saved >= 0)
      close(Saved);
    return {};
  }
  return {File, Saved};
}

std::string EndOutputCapture(OutputCapture &Capture) {
  std::string Text;
  if (Capture.File < 0)
    return Text;
  dup2(Capture.Saved, STDOUT_FILENO);
  close(Capture.Saved);
  char Buffer[4096];
  ssize_t Got = 0;
  if (lseek(Capture.File, 0, SEEK_SET) == 0)
    while ((Got = read(Capture.File, Buffer, sizeof Buffer)) > 0 || (Got < 0 && errno == EINTR))
      Text.append(Buffer, Got > 0 ? static_cast<std::size_t>(Got) : 0);
  close(Capture.File);
  Capture = {};
  return Text;
}

void WaitForEnter() {
  char C = 0;
  for (;;) {
    ssize_t Got = read(STDIN_FILENO, &C, 1);
    if (Got < 0 && errno == EINTR)
      continue;
    if (Got <= 0 || C == '\n')
      return;
  }
}

bool OwnsConsole() {
  pid_t Self = getpid();
  return getsid(0) == Self && isatty(STDIN_FILENO) && tcgetsid(STDIN_FILENO) == Self;
}

bool HasTerminal() { return isatty(STDIN_FILENO) || isatty(STDOUT_FILENO); }

std::optional<std::size_t> TerminalColumns() {
  winsize Size{};
  if (!isatty(STDOUT_FILENO) || ioctl(STDOUT_FILENO, TIOCGWINSZ, &Size) != 0 || Size.ws_col == 0)
    return std::nullopt;
  return Size.ws_col;
}

std::optional<FileVersion> ReadFileVersion(const std::string &Path) {
  int Fd = open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (Fd < 0)
    return std::nullopt;
  std::optional<FileVersion> Version =
      ReadPeFileVersion([Fd](std::uint64_t Offset, void *Buffer, std::size_t Size) {
        return Offset <= static_cast<std::uint64_t>(INT64_MAX) &&
               pread(Fd, Buffer, Size, static_cast<off_t>(Offset)) == static_cast<ssize_t>(Size);
      });
  close(Fd);
  return Version;
}

} // namespace zandrel::platform
