#include "platform/platform.h"

#include "platform/system_error.h"
#include "run/error.h"
#include "run/texts.h"
#include "text/wine_paths.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace zandrel::platform {
namespace {

// The executable a bare name stands for on the PATH.
std::optional<std::string> FindOnPath(const std::string &Name) {
  const char *Path = std::getenv("PATH");
  std::string_view Dirs = Path ? Path : "";
  while (!Dirs.empty()) {
    std::size_t End = std::min(Dirs.find(':'), Dirs.size());
    std::string Candidate = std::string(Dirs.substr(0, End));
    Candidate = (Candidate.empty() ? "." : Candidate) + "/" + Name;
    if (FileExists(Candidate) && access(Candidate.c_str(), X_OK) == 0)
      return Candidate;
    Dirs.remove_prefix(std::min(End + 1, Dirs.size()));
  }
  return std::nullopt;
}

bool IsWindowsProgram(const std::string &Exe) {
  int Fd = open(Exe.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (Fd < 0)
    return false;
  char Magic[2] = {};
  bool Pe = pread(Fd, Magic, 2, 0) == 2 && Magic[0] == 'M' && Magic[1] == 'Z';
  close(Fd);
  return Pe;
}

// Starts without a shell, in a session of its own so that it outlives a
// closed terminal, with the signal handling of a fresh process and without
// our standard input. A start that fails raises its error.
void Spawn(const std::vector<std::string> &Args, const std::vector<std::string> &Env) {
  std::vector<char *> Argv, Envp;
  for (const std::string &A : Args)
    Argv.push_back(const_cast<char *>(A.c_str()));
  for (const std::string &E : Env)
    Envp.push_back(const_cast<char *>(E.c_str()));
  Argv.push_back(nullptr);
  Envp.push_back(nullptr);
  struct sigaction Default = {};
  Default.sa_handler = SIG_DFL;
  sigset_t Empty, All, Ours;
  sigemptyset(&Empty);
  sigfillset(&All);

  // The child borrows our memory and we wait until its execve: nothing is
  // copied or mapped for it, and its error, if any, is ours to read. It
  // makes only calls that are safe there, on what is prepared above, with
  // every signal held off until just before its execve.
  volatile int Code = 0;
  sigprocmask(SIG_SETMASK, &All, &Ours);
  pid_t Child = vfork();
  if (Child == 0) {
    int Null = open("/dev/null", O_RDONLY);
    bool Ready = Null >= 0 &&
                 (Null == STDIN_FILENO || (dup2(Null, STDIN_FILENO) == 0 && close(Null) == 0)) &&
                 setsid() >= 0 && sigaction(SIGPIPE, &Default, nullptr) == 0 &&
                 sigprocmask(SIG_SETMASK, &Empty, nullptr) == 0;
    if (Ready)
      execve(Argv[0], Argv.data(), Envp.data());
    Code = errno;
    _exit(127);
  }
  if (Child < 0)
    Code = errno;
  sigprocmask(SIG_SETMASK, &Ours, nullptr);
  if (Child > 0 && Code != 0)
    waitpid(Child, nullptr, 0);
  if (Code != 0)
    RaiseSystemError(Code);
}

} // namespace

std::optional<std::string> FirstArgument(int Argc, char **Argv) {
  for (int I = 1; I < Argc; ++I)
    if (Argv[I][0] != '\0')
      return std::string(Argv[I]);
  return std::nullopt;
}

void StartClient(const std::string &Exe, const std::string &Replay) {
  std::vector<std::string> Env;
  for (char **E = environ; *E; ++E)
    Env.push_back(*E);
  if (!IsWindowsProgram(Exe)) {
    Spawn({Exe, Replay}, Env);
    return;
  }
  std::optional<std::string> Wine = FindOnPath("wine");
  if (!Wine)
    throw Error(texts::WineNotFound.str());
  std::optional<std::string> Prefix = WinePrefixOf(FullPathName(Exe));
  if (Prefix) {
    std::erase_if(Env, [](const std::string &E) { return E.rfind("WINEPREFIX=", 0) == 0; });
    Env.push_back("WINEPREFIX=" + *Prefix);
  }
  Spawn({*Wine, Exe, WindowsPathForWine(FullPathName(Replay), Prefix)}, Env);
}

} // namespace zandrel::platform
