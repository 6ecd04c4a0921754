#include "platform/platform.h"

#include "base/error.h"
#include "platform/dirs.h"
#include "platform/system_error.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace zandrel::platform {
namespace {

// How a spawned program is set up: on its own, or awaited with our standard
// input and its output and error sent away (its standard output into a
// pipe of ours when one is given).
enum class Spawning { Detached, Awaited };

// Our environment with the command's variables over it.
std::vector<std::string> EnvironmentOf(const Command &Program) {
  std::vector<std::string> Env;
  for (char **E = environ; *E; ++E)
    Env.push_back(*E);
  for (const std::string &Set : Program.Environment) {
    std::string Name = Set.substr(0, Set.find('=') + 1);
    std::erase_if(Env, [&](const std::string &E) { return E.rfind(Name, 0) == 0; });
    Env.push_back(Set);
  }
  return Env;
}

// The started child, or the errno of a start that failed.
struct Spawned {
  pid_t Child = -1;
  int Code = 0;
};

// Starts without a shell, with the signal handling of a fresh process
// (every disposition default, nothing blocked). A detached program gets a
// session of its own, so that it outlives a closed terminal, and /dev/null
// for its standard input, output and error, so that nobody reading our
// output waits for the game.
Spawned Spawn(const Command &Program, Spawning How, int Output = -1) {
  if (Program.Arguments.empty())
    return {-1, ENOENT};
  std::vector<std::string> Env = EnvironmentOf(Program);
  std::vector<char *> Argv, Envp;
  for (const std::string &A : Program.Arguments)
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
  bool Detached = How == Spawning::Detached;
  pid_t Child = vfork();
  if (Child == 0) {
    // An awaited tool's messages are not ours to show: the caller says
    // what failed in its own words.
    int Null = open("/dev/null", O_RDWR);
    bool Ready = Null >= 0;
    for (int Fd = Detached ? STDIN_FILENO : STDOUT_FILENO; Ready && Fd <= STDERR_FILENO; ++Fd)
      Ready = Null == Fd || dup2(Null, Fd) == Fd;
    Ready = Ready && (Null <= STDERR_FILENO || close(Null) == 0) && (!Detached || setsid() >= 0);
    // The pipe's ends are closed at execve; its copy as standard output stays.
    if (Output >= 0)
      Ready = Ready && dup2(Output, STDOUT_FILENO) == STDOUT_FILENO;
    // Handlers of ours end at execve; what the caller ignored would not.
    // SIGKILL and SIGSTOP, and the C library's own, refuse: no matter.
    for (int Signal = 1; Ready && Signal < NSIG; ++Signal)
      sigaction(Signal, &Default, nullptr);
    if (Ready && sigprocmask(SIG_SETMASK, &Empty, nullptr) == 0)
      execve(Argv[0], Argv.data(), Envp.data());
    Code = errno;
    _exit(127);
  }
  if (Child < 0)
    Code = errno;
  sigprocmask(SIG_SETMASK, &Ours, nullptr);
  if (Child > 0 && Code != 0)
    waitpid(Child, nullptr, 0);
  return {Code != 0 ? -1 : Child, Code};
}

// Waits for the child; true when it exited with 0.
bool ExitedWithZero(pid_t Child) {
  int Status = 0;
  while (waitpid(Child, &Status, 0) < 0)
    if (errno != EINTR)
      return false;
  return WIFEXITED(Status) && WEXITSTATUS(Status) == 0;
}

} // namespace

std::optional<std::string> ArgumentAt(int Argc, char **Argv, std::size_t Index) {
  for (int I = 1; I < Argc; ++I)
    if (Argv[I][0] != '\0' && Index-- == 0)
      return std::string(Argv[I]);
  return std::nullopt;
}

std::optional<std::string> ArgumentTextAt(int Argc, char **Argv, std::size_t Index) {
  return ArgumentAt(Argc, Argv, Index);
}

const bool RunsWindowsPrograms = false;

std::optional<std::string> FindOnPath(const std::string &Name) {
  const char *Path = std::getenv("PATH");
  std::string_view Dirs = Path ? Path : "";
  while (!Dirs.empty()) {
    std::size_t End = std::min(Dirs.find(':'), Dirs.size());
    // An empty or relative entry names the current folder, which may be a
    // replay's: only absolute ones are looked into.
    std::string Folder(Dirs.substr(0, End));
    std::string Candidate = Folder + "/" + Name;
    if (!Folder.empty() && Folder.front() == '/' && FileExists(Candidate) &&
        access(Candidate.c_str(), X_OK) == 0)
      return Candidate;
    Dirs.remove_prefix(std::min(End + 1, Dirs.size()));
  }
  return std::nullopt;
}

std::optional<std::string> StartFault(const std::string &Program) {
  struct stat Status;
  int Code = 0;
  if (stat(Program.c_str(), &Status) != 0)
    Code = errno;
  // What execve answers for anything but a regular file.
  else if (!S_ISREG(Status.st_mode))
    Code = EACCES;
  else if (access(Program.c_str(), X_OK) != 0)
    Code = errno;
  if (Code == 0)
    return std::nullopt;
  auto Number = static_cast<unsigned long>(Code);
  return texts::SystemErrorText(Number, SystemMessage(Number));
}

void StartDetached(const Command &Program) {
  Spawned Started = Spawn(Program, Spawning::Detached);
  if (Started.Code != 0)
    RaiseSystemError(static_cast<unsigned long>(Started.Code));
}

bool RunToCompletion(const Command &Program) {
  Spawned Started = Spawn(Program, Spawning::Awaited);
  return Started.Code == 0 && ExitedWithZero(Started.Child);
}

std::optional<std::string> OutputOf(const Command &Program, std::size_t Limit) {
  int Pipe[2];
  if (pipe2(Pipe, O_CLOEXEC) != 0)
    return std::nullopt;
  Spawned Started = Spawn(Program, Spawning::Awaited, Pipe[1]);
  close(Pipe[1]);
  std::string Output;
  char Buffer[4096];
  for (ssize_t Got; Started.Code == 0 && Output.size() <= Limit &&
                    (Got = read(Pipe[0], Buffer, sizeof Buffer)) != 0;) {
    if (Got > 0)
      Output.append(Buffer, static_cast<std::size_t>(Got));
    else if (errno != EINTR)
      break;
  }
  // Closed before the wait: a program with more to write gets SIGPIPE.
  close(Pipe[0]);
  if (Started.Code != 0 || !ExitedWithZero(Started.Child) || Output.size() > Limit)
    return std::nullopt;
  return Output;
}

} // namespace zandrel::platform
