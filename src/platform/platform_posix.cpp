#include "platform/platform.h"

#include "platform/error.h"
#include "platform/locale_name.h"
#include "platform/posix_errors.h"
#include "text/case_fold.h"
#include "text/cp1251_to_utf8.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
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

// iconv_open's failure, and our mark for converting to UTF-8 ourselves.
const iconv_t NoConverter = reinterpret_cast<iconv_t>(-1);

// A converter to the console charset of the user's locale, read without
// touching the process-wide locale; NoConverter for UTF-8. The C locale's
// ASCII cannot show Cyrillic, so it counts as no charset at all, as does
// one that iconv does not know.
iconv_t OpenLocaleConverter() {
  locale_t Locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
  if (Locale == static_cast<locale_t>(nullptr))
    return NoConverter;
  const char *Charset = nl_langinfo_l(CODESET, Locale);
  iconv_t Converter = NoConverter;
  if (*Charset && std::strcmp(Charset, "ANSI_X3.4-1968") != 0 && std::strcmp(Charset, "UTF-8") != 0)
    Converter = iconv_open(Charset, "CP1251");
  freelocale(Locale);
  return Converter;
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
  // soon as it is closed, which costs more than all of the rest of the run.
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
  // Decided once for the run. A UTF-8 console, nearly every one, needs
  // neither the locale's data nor a converter module loaded.
  static const iconv_t Converter = [] {
    if (NamesUtf8Console(CtypeLocaleName(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"),
                                         std::getenv("LANG"))))
      return NoConverter;
    return OpenLocaleConverter();
  }();
  if (Converter == NoConverter)
    return Cp1251ToUtf8(Text);
  std::string Result;
  Result.reserve(Text.size() * 3);
  char Out[64];
  const char *In = Text.data();
  std::size_t InLeft = Text.size();
  while (InLeft > 0) {
    char *OutPtr = Out;
    std::size_t OutLeft = sizeof Out;
    std::size_t Done = iconv(Converter, const_cast<char **>(&In), &InLeft, &OutPtr, &OutLeft);
    Result.append(Out, static_cast<std::size_t>(OutPtr - Out));
    // A letter the locale's charset lacks shows as '?', and the rest of the
    // text goes on.
    if (Done == static_cast<std::size_t>(-1) && errno != E2BIG) {
      Result += '?';
      ++In;
      --InLeft;
    }
  }
  return Result;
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
