#include "platform/platform.h"

#include "base/error.h"
#include "base/texts.h"
#include "base/utf8.h"
#include "platform/dirs.h"
#include "platform/system_error.h"
#include "wine/wine_paths.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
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

// A small text file whole, or nullopt when it cannot be read as one.
std::optional<std::string> ReadSmallFile(const std::string &Path) {
  constexpr std::size_t Limit = 64 * 1024 * 1024;
  int Fd = open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (Fd < 0)
    return std::nullopt;
  struct stat Info;
  std::optional<std::string> Text;
  if (fstat(Fd, &Info) == 0 && S_ISREG(Info.st_mode) && Info.st_size >= 0 &&
      static_cast<std::uint64_t>(Info.st_size) <= Limit) {
    Text.emplace(static_cast<std::size_t>(Info.st_size), '\0');
    if (read(Fd, Text->data(), Text->size()) != Info.st_size)
      Text.reset();
  }
  close(Fd);
  return Text;
}

// The prefix wine uses for a client outside any drive_c.
std::string DefaultWinePrefix() {
  if (std::optional<std::string> Prefix = GetEnvironment("WINEPREFIX"))
    return *Prefix;
  return GetEnvironment("HOME").value_or("") + "/.wine";
}

// The names the user's profile folder may have under drive_c/users: the
// user's name, then the one folder there besides Public, if there is one.
std::vector<std::string> ProfileNames(const std::string &Users) {
  std::vector<std::string> Names, Found;
  for (const char *Variable : {"USER", "LOGNAME"})
    if (std::optional<std::string> Name = GetEnvironment(Variable))
      Names.push_back(*Name);
  for (const DirEntry &Entry : ListDirectory(Users))
    if (Entry.Name.front() != '.' && Entry.Name != "Public")
      Found.push_back(Entry.Name);
  if (Found.size() == 1)
    Names.push_back(Found.front());
  return Names;
}

// Where the programs of a prefix find their temporary folder: the TEMP its
// registry sets, else Wine's default for its version (Temp up to Wine 8,
// AppData/Local/Temp later), whichever exists; nullopt when none does.
std::optional<std::string> WineTempPath(const std::string &Prefix) {
  if (std::optional<std::string> UserReg = ReadSmallFile(Prefix + "/user.reg"))
    if (std::optional<std::string> Temp = WineTempFolder(*UserReg))
      if (std::optional<std::string> Path = PosixPathForWine(*Temp, Prefix);
          Path && DirectoryExists(*Path))
        return *Path + "/";
  std::string Users = Prefix + "/drive_c/users/";
  for (const std::string &Name : ProfileNames(Users))
    for (const char *Temp : {"/Temp", "/AppData/Local/Temp"})
      if (DirectoryExists(Users + Name + Temp))
        return Users + Name + Temp + "/";
  return std::nullopt;
}

// Starts without a shell, in a session of its own so that it outlives a
// closed terminal, with the signal handling of a fresh process (every
// disposition default, nothing blocked) and with /dev/null for its standard
// input, output and error, so that nobody reading our output waits for the
// game. A start that fails raises its error.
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
    int Null = open("/dev/null", O_RDWR);
    bool Ready = Null >= 0;
    for (int Fd = STDIN_FILENO; Ready && Fd <= STDERR_FILENO; ++Fd)
      Ready = Null == Fd || dup2(Null, Fd) == Fd;
    Ready = Ready && (Null <= STDERR_FILENO || close(Null) == 0) && setsid() >= 0;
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
  if (Code != 0)
    RaiseSystemError(Code);
}

// What a Windows client run through Wine sees: its prefix and the replay's
// path in the Windows form it is given. nullopt for a native client.
struct WineView {
  std::optional<std::string> Prefix;
  std::string Replay;
};

std::optional<WineView> WineViewOf(const std::string &Exe, const std::string &Replay) {
  if (!IsWindowsProgram(Exe))
    return std::nullopt;
  std::optional<std::string> Prefix = WinePrefixOf(FullPathName(Exe));
  return WineView{Prefix, WindowsPathForWine(FullPathName(Replay), Prefix)};
}

} // namespace

std::optional<std::string> FirstArgument(int Argc, char **Argv) {
  for (int I = 1; I < Argc; ++I)
    if (Argv[I][0] != '\0')
      return std::string(Argv[I]);
  return std::nullopt;
}

ClientView ViewOfClient(const std::string &Exe, const std::string &Replay) {
  std::optional<WineView> Wine = WineViewOf(Exe, Replay);
  if (!Wine)
    return {GetTempPath(), Replay};
  std::optional<std::string> Temp = WineTempPath(Wine->Prefix.value_or(DefaultWinePrefix()));
  return {Temp ? *Temp : GetTempPath(), Utf8ToCp1251(Wine->Replay)};
}

void StartClient(const std::string &Exe, const std::string &Replay) {
  std::vector<std::string> Env;
  for (char **E = environ; *E; ++E)
    Env.push_back(*E);
  std::optional<WineView> View = WineViewOf(Exe, Replay);
  if (!View) {
    Spawn({Exe, Replay}, Env);
    return;
  }
  std::optional<std::string> Wine = FindOnPath("wine");
  if (!Wine)
    throw Error(texts::WineNotFound.str());
  if (View->Prefix) {
    std::erase_if(Env, [](const std::string &E) { return E.rfind("WINEPREFIX=", 0) == 0; });
    Env.push_back("WINEPREFIX=" + *View->Prefix);
  }
  Spawn({*Wine, Exe, View->Replay}, Env);
}

} // namespace zandrel::platform
