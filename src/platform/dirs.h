#pragma once

// Folders, the environment and drives, for finding installed clients.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zandrel::platform {

// Every command-line argument, empty ones left out. Windows splits the wide
// command line by the launcher's rules (see command_line.h) and gives each
// argument as NarrowPath does, so that a folder the code page cannot spell
// is named by its short form rather than by a best fit that names another;
// POSIX takes argv.
std::vector<std::string> Arguments(int Argc, char **Argv);

struct DirEntry {
  std::string Name;
  bool IsDirectory;
};

// The entries of a folder, without "." and "..", in no particular order.
// A link to a folder does not count as a folder, so that a search never
// follows one (a Wine prefix links its drive Z: to /). Empty when the
// folder cannot be listed.
std::vector<DirEntry> ListDirectory(const std::string &Path);

// True when the path names a folder, following links.
bool DirectoryExists(const std::string &Path);

// When the file or folder was last modified, in seconds since 1970,
// following links; nullopt when it cannot be told.
std::optional<std::int64_t> ModificationTime(const std::string &Path);

// The target a symbolic link holds, as written in it (maybe relative to the
// link's folder); nullopt when Path is no symbolic link. Always nullopt on
// Windows, where no Wine prefix's drive links are looked into.
std::optional<std::string> LinkTarget(const std::string &Path);

// The variable's value; nullopt when it is unset or empty.
std::optional<std::string> GetEnvironment(const char *Name);

// An XDG base folder the variable names ($XDG_DATA_HOME...): only an
// absolute path, as the desktops read it (a relative one is ignored);
// nullopt otherwise.
inline std::optional<std::string> XdgFolder(const char *Name) {
  std::optional<std::string> Value = GetEnvironment(Name);
  return Value && Value->front() == '/' ? Value : std::nullopt;
}

// The roots of the fixed drives ("C:\" ...); none on POSIX.
std::vector<std::string> FixedDrives();

// Who besides the user and root may change a file or folder: its owner,
// when another user owns it (by name, else by number), or every user, when
// anyone may write it (a folder with the sticky bit aside: there each keeps
// their own). nullopt when no one else may, when it cannot be looked at,
// and always on Windows.
struct OtherWriter {
  bool Everyone = false;
  std::string Owner;
};
std::optional<OtherWriter> OtherWriterOf(const std::string &Path);

// The name of the account the program runs as, from /etc/passwd; nullopt
// when it has none there, and always on Windows.
std::optional<std::string> AccountName();

// A text that is equal for two paths to one folder, for telling a folder
// met twice: the resolved path on POSIX, the full path in upper case on
// Windows. The path itself when it cannot be resolved.
std::string PathIdentity(const std::string &Path);

// The folders met so far, each by its PathIdentity: for taking a folder once
// however many paths lead to it.
class FoldersMet {
public:
  // Whether Folder is met for the first time; from now on it is met.
  bool First(const std::string &Folder) {
    std::string Identity = PathIdentity(Folder);
    if (std::find(Identities.begin(), Identities.end(), Identity) != Identities.end())
      return false;
    Identities.push_back(std::move(Identity));
    return true;
  }

private:
  std::vector<std::string> Identities;
};

// A path in the console's charset: on Windows the OEM code page, like our
// texts; on POSIX unchanged, since file names there are already in the
// locale's charset.
std::string PathForConsole(const std::string &Path);

} // namespace zandrel::platform
