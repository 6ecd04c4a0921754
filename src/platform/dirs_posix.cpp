/*
 * Answers questions about folders, links, the environment and file owners through POSIX calls.
 * Most failures come back as an empty result or nullopt rather than as an error. OtherWriterOf and
 * AccountName share UserName, which reads the account file itself and falls back to the number as
 * text. The two tell users apart by the effective user id.
 */
#include "platform/dirs.h"

#include "platform/platform.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zandrel::platform {

std::vector<std::string> Arguments(int Argc, char **Argv) {
  std::vector<std::string> Result;
  for (int I = 1; I < Argc; ++I)
    if (Argv[I][0] != '\0')
      Result.push_back(Argv[I]);
  return Result;
}

std::vector<DirEntry> ListDirectory(const std::string &Path) {
  std::vector<DirEntry> Entries;
  DIR *Dir = opendir(Path.c_str());
  if (!Dir)
    return Entries;
  while (dirent *Entry = readdir(Dir)) {
    std::string Name = Entry->d_name;
    if (Name == "." || Name == "..")
      continue;
    // d_type spares a stat per entry; some file systems leave it unknown.
    bool Folder = Entry->d_type == DT_DIR;
    if (Entry->d_type == DT_UNKNOWN) {
      struct stat Info;
      // lstat, not stat, so that a link to a folder is no folder here either, just as d_type
      // reports DT_LNK for it. An entry that cannot be looked at counts as no folder.
      Folder = lstat((Path + "/" + Name).c_str(), &Info) == 0 && S_ISDIR(Info.st_mode);
    }
    Entries.push_back({std::move(Name), Folder});
  }
  closedir(Dir);
  return Entries;
}

bool DirectoryExists(const std::string &Path) {
  struct stat Info;
  return !Path.empty() && stat(Path.c_str(), &Info) == 0 && S_ISDIR(Info.st_mode);
}

std::optional<std::int64_t> ModificationTime(const std::string &Path) {
  struct stat Info;
  if (Path.empty() || stat(Path.c_str(), &Info) != 0)
    return std::nullopt;
  return static_cast<std::int64_t>(Info.st_mtime);
}

std::optional<std::string> LinkTarget(const std::string &Path) {
  std::string Target(256, '\0');
  for (;;) {
    // readlink adds no terminator and cuts a long target without an error, so only a length below
    // the buffer's size proves the target whole. A target of exactly 256 bytes is read again with
    // 512.
    ssize_t Length = readlink(Path.c_str(), Target.data(), Target.size());
    if (Length < 0)
      return std::nullopt;
    // A full buffer may have cut the target short.
    if (static_cast<std::size_t>(Length) < Target.size()) {
      Target.resize(static_cast<std::size_t>(Length));
      return Target;
    }
    Target.resize(Target.size() * 2);
  }
}

std::optional<std::string> GetEnvironment(const char *Name) {
  const char *Value = std::getenv(Name);
  if (!Value || !*Value)
    return std::nullopt;
  return std::string(Value);
}

std::vector<std::string> FixedDrives() { return {}; }

std::string PathIdentity(const std::string &Path) {
  // Given a null buffer, realpath allocates the result with malloc, so it is copied and then
  // released with free.
  char *Resolved = realpath(Path.c_str(), nullptr);
  if (!Resolved)
    return Path;
  std::string Identity = Resolved;
  std::free(Resolved);
  return Identity;
}

namespace {

// The name /etc/passwd gives a user, else the number: the C library's
// lookup would load its name-service modules, and the programs load no
// library.
std::string UserName(uid_t Uid) {
  std::string Number = std::to_string(Uid);
  std::string Users = ReadFileIfPossible("/etc/passwd", 16 * 1024 * 1024).value_or("");
  std::string_view Rest = Users;
  while (!Rest.empty()) {
    std::string_view Line = Rest.substr(0, Rest.find('\n'));
    // The last line may lack its newline; the limit keeps remove_prefix from going past the end of
    // the text.
    Rest.remove_prefix(std::min(Line.size() + 1, Rest.size()));
    // The number is the third field. In "player:x:1000:1000" the colons found are at 6, 8 and 13,
    // so the four characters from 9 on, "1000", are compared, and the name is the six before the
    // first colon.
    std::size_t First = Line.find(':'), Second = Line.find(':', First + 1);
    std::size_t Third = Line.find(':', Second + 1);
    if (Third != std::string_view::npos && Line.substr(Second + 1, Third - Second - 1) == Number)
      return std::string(Line.substr(0, First));
  }
  return Number;
}

} // namespace

std::optional<OtherWriter> OtherWriterOf(const std::string &Path) {
  struct stat Info;
  if (Path.empty() || stat(Path.c_str(), &Info) != 0)
    return std::nullopt;
  // The owner is looked at before the mode, since an owner can change the mode at will: another
  // user's file is reported by its owner even when everyone may write it.
  if (Info.st_uid != geteuid() && Info.st_uid != 0)
    return OtherWriter{false, UserName(Info.st_uid)};
  // A folder with mode 1777 passes because of its sticky bit; one with 0777 is reported, and so is
  // a plain file with 0666.
  if ((Info.st_mode & S_IWOTH) && !(S_ISDIR(Info.st_mode) && (Info.st_mode & S_ISVTX)))
    return OtherWriter{true, ""};
  return std::nullopt;
}

std::optional<std::string> AccountName() {
  std::string Name = UserName(geteuid());
  // UserName returns the number when it finds no entry, so getting the number back means there is
  // no name.
  if (Name == std::to_string(geteuid()))
    return std::nullopt;
  return Name;
}

std::string PathForConsole(const std::string &Path) { return Path; }

} // namespace zandrel::platform
