#include "platform/registry.h"

#include "platform/dirs.h"
#include "platform/platform.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

namespace zandrel::platform {
namespace {

// Where the desktop looks for desktop entries: the user's data folder, then
// the system's. An entry elsewhere (an install under /opt) opens nothing.
std::vector<std::string> ApplicationFolders() {
  std::vector<std::string> Folders;
  if (auto Data = GetEnvironment("XDG_DATA_HOME"))
    Folders.push_back(*Data);
  else if (auto Home = GetEnvironment("HOME"))
    Folders.push_back(*Home + "/.local/share");
  std::string Dirs = GetEnvironment("XDG_DATA_DIRS").value_or("/usr/local/share:/usr/share");
  for (std::size_t Start = 0; Start <= Dirs.size();) {
    std::size_t End = std::min(Dirs.find(':', Start), Dirs.size());
    if (End > Start)
      Folders.push_back(Dirs.substr(Start, End - Start));
    Start = End + 1;
  }
  for (std::string &Folder : Folders)
    Folder += "/applications/";
  return Folders;
}

// The MIME types the installed desktop entry declares; empty when it is not
// installed.
std::vector<std::string> DeclaredTypes(const FileAssociation &Types) {
  for (const std::string &Folder : ApplicationFolders()) {
    std::ifstream Entry(Folder + Types.DesktopEntry);
    std::string Line;
    while (Entry && std::getline(Entry, Line)) {
      if (Line.rfind("MimeType=", 0) != 0)
        continue;
      std::vector<std::string> Found;
      for (std::size_t Start = 9; Start < Line.size();) {
        std::size_t End = std::min(Line.find(';', Start), Line.size());
        if (End > Start)
          Found.push_back(Line.substr(Start, End - Start));
        Start = End + 1;
      }
      return Found;
    }
  }
  return {};
}

bool RunAndWait(std::vector<std::string> Arguments) {
  std::vector<char *> Argv;
  for (std::string &Argument : Arguments)
    Argv.push_back(Argument.data());
  Argv.push_back(nullptr);
  pid_t Child = 0;
  if (posix_spawnp(&Child, Argv[0], nullptr, nullptr, Argv.data(), environ) != 0)
    return false;
  int Status = 0;
  while (waitpid(Child, &Status, 0) < 0)
    if (errno != EINTR)
      return false;
  return WIFEXITED(Status) && WEXITSTATUS(Status) == 0;
}

} // namespace

std::vector<UninstallEntry> ReadUninstallEntries() { return {}; }

AssociationOutcome RegisterFileTypes(const FileAssociation &Types) {
  std::vector<std::string> Mime = DeclaredTypes(Types);
  if (Mime.empty())
    return AssociationOutcome::DesktopEntryMissing;
  std::vector<std::string> Command = {"xdg-mime", "default", Types.DesktopEntry};
  Command.insert(Command.end(), Mime.begin(), Mime.end());
  return RunAndWait(Command) ? AssociationOutcome::DesktopDefaultSet
                             : AssociationOutcome::ToolFailed;
}

AssociationOutcome UnregisterFileTypes(const FileAssociation &) {
  return AssociationOutcome::LeftToDesktop;
}

} // namespace zandrel::platform
