#include "platform/platform.h"

#include "platform/error.h"
#include "platform/locale_name.h"
#include "platform/posix_errors.h"
#include "text/case_fold.h"
#include "text/console_charsets.h"

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zandrel::platform {

std::string ErrnoText(int Code) {
  char Buffer[256];
  // GNU strerror_r: returns the message, which need not be in Buffer.
  return TrimOsMessage(strerror_r(Code, Buffer, sizeof Buffer));
}

[[noreturn]] void RaiseSystemError(int Code) {
  throw Error(SystemErrorText(static_cast<unsigned long>(Code), ErrnoText(Code)));
}

namespace {

// The charset of the user's locale, when it is one we know. The process
// keeps the C locale: the user's is set only to be asked, then set back.
const ConsoleCharset *CharsetOfLocale() {
  if (!std::setlocale(LC_CTYPE, ""))
    return nullptr;
  const ConsoleCharset *Charset = FindConsoleCharset(nl_langinfo(CODESET));
  std::setlocale(LC_CTYPE, "C");
  return Charset;
}

bool WriteAll(int Fd, std::string_view Bytes, int &Code) {
  // A closed pipe must give an error, not kill the program.
  std::signal(SIGPIPE, SIG_IGN);
  while (!Bytes.empty()) {
    ssize_t Written = write(Fd, Bytes.data(), Bytes.size());
    if (Written < 0 && errno == EINTR)
      continue;
    if (Written <= 0) {
      Code = Written < 0 ? errno : EIO;
      return false;
    }
    Bytes.remove_prefix(static_cast<std::size_t>(Written));
  }
  return true;
}

using ErrorTextFunction = std::string(const std::string &, const std::string &);

enum class WriteMode { Append, Replace };

void WriteThrough(const std::string &Path, WriteMode Mode, ErrorTextFunction *ErrorText,
                  std::string_view Bytes) {
  // O_NOFOLLOW: our file names are fixed and the temporary folder is shared,
  // so a link planted there must not redirect our writes.
  int Flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
  int Fd = open(Path.c_str(), Mode == WriteMode::Append ? Flags | O_APPEND : Flags, 0666);
  if (Fd < 0) {
    int Code = errno;
    throw Error(ErrorText(FullPathName(Path), ErrnoText(Code)));
  }
  int Code = 0;
  bool Written = WriteAll(Fd, Bytes, Code);
  // Replaced contents are cut to length after writing, not truncated to
  // nothing at the open: ext4 starts writing out a file emptied that way as
  // soon as it is closed, which costs about half a millisecond every run.
  if (Written && Mode == WriteMode::Replace)
    Written = ftruncate(Fd, static_cast<off_t>(Bytes.size())) == 0;
  close(Fd);
  if (!Written)
    throw Error(StreamWriteError);
}

} // namespace

std::optional<std::string> FirstArgument(int Argc, char **Argv) {
  for (int I = 1; I < Argc; ++I)
    if (Argv[I][0] != '\0')
      return std::string(Argv[I]);
  return std::nullopt;
}

bool FileExists(const std::string &Name) {
  struct stat Info;
  return !Name.empty() && stat(Name.c_str(), &Info) == 0 && !S_ISDIR(Info.st_mode);
}

void RemoveFile(const std::string &Name) { unlink(Name.c_str()); }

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

const std::string_view PathSeparators = "/";

bool SameTextIgnoringCase(std::string_view A, std::string_view B) {
  return EqualIgnoringCase1251(A, B);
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

std::string StrToOem(std::string_view Text) {
  // Decided once for the run. A UTF-8 console, nearly every one, is told
  // from the locale's name without loading the locale. A charset we do not
  // know, or the C locale's ASCII, which cannot show Cyrillic, gets UTF-8.
  static const ConsoleCharset &Charset = *[] {
    const ConsoleCharset *Utf8 = FindConsoleCharset("UTF-8");
    if (NamesUtf8Console(CtypeLocaleName(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"),
                                         std::getenv("LANG"))))
      return Utf8;
    const ConsoleCharset *Found = CharsetOfLocale();
    return Found ? Found : Utf8;
  }();
  return Cp1251ToCharset(Text, Charset);
}

void WriteStdout(std::string_view Bytes) {
  int Code = 0;
  if (!WriteAll(STDOUT_FILENO, Bytes, Code))
    throw Error("I/O error " + std::to_string(Code));
}

void WriteStderr(std::string_view Bytes) noexcept {
  int Code = 0;
  WriteAll(STDERR_FILENO, Bytes, Code);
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

InputFile::InputFile(const std::string &Path, Sharing) {
  // POSIX has no share modes. O_NONBLOCK keeps a FIFO from hanging the run;
  // regular files ignore it.
  int Fd = open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (Fd < 0) {
    int Code = errno;
    throw Error(OpenErrorText(FullPathName(Path), ErrnoText(Code)));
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
  WriteThrough(Path, WriteMode::Append, OpenErrorText, Bytes);
}

void WriteNewFile(const std::string &Path, std::string_view Bytes) {
  WriteThrough(Path, WriteMode::Replace, CreateErrorText, Bytes);
}

} // namespace zandrel::platform
