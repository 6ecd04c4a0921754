// Test helper that stands in for a game client: it records how it was
// started in received.txt beside itself and ends. On Windows that is the raw
// command line; elsewhere each argument on a line of its own, and then what
// it was started with: whether it leads a session of its own (so a closed
// terminal leaves it be), its standard input, output and error, whether any
// signal is ignored, the signals blocked and the files open. While a file
// "hold" lies beside it, it waits before it records.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#ifdef _WIN32
#include "platform/win32_api.h"
#else
#include <climits>
#include <csignal>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
using PathText = std::wstring;

// By the wide calls, which write in a folder the code page cannot spell,
// and never by a short name: Wine's hashed short names can be shared by two
// folders, and the record would land in the other one.
PathText OwnFolder(const char *) {
  wchar_t Path[MAX_PATH * 4] = {};
  GetModuleFileNameW(nullptr, Path, MAX_PATH * 4);
  PathText Own = Path;
  return Own.substr(0, Own.find_last_of(L"\\/") + 1);
}

PathText Named(const char *Name) { return PathText(Name, Name + std::strlen(Name)); }
std::FILE *Open(const PathText &Path, const char *Mode) {
  return _wfopen(Path.c_str(), Named(Mode).c_str());
}
bool Rename(const PathText &From, const PathText &To) {
  return MoveFileExW(From.c_str(), To.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}
#else
using PathText = std::string;

PathText OwnFolder(const char *Argv0) {
  char Path[PATH_MAX] = {};
  ssize_t Length = readlink("/proc/self/exe", Path, sizeof Path - 1);
  std::string Own = Length > 0 ? std::string(Path, static_cast<std::size_t>(Length)) : Argv0;
  return Own.substr(0, Own.rfind('/') + 1);
}

PathText Named(const char *Name) { return Name; }
std::FILE *Open(const PathText &Path, const char *Mode) { return std::fopen(Path.c_str(), Mode); }
bool Rename(const PathText &From, const PathText &To) {
  return std::rename(From.c_str(), To.c_str()) == 0;
}
#endif

#ifndef _WIN32
std::string HowStarted() {
  std::string Record = getsid(0) == getpid() ? "session leader\n" : "session member\n";
  struct stat In, Null;
  bool NullInput = fstat(STDIN_FILENO, &In) == 0 && stat("/dev/null", &Null) == 0 &&
                   S_ISCHR(In.st_mode) && In.st_rdev == Null.st_rdev;
  Record += NullInput ? "input /dev/null\n" : "input other\n";
  bool NullOutput = true;
  for (int Fd : {STDOUT_FILENO, STDERR_FILENO}) {
    struct stat Out;
    NullOutput =
        NullOutput && fstat(Fd, &Out) == 0 && S_ISCHR(Out.st_mode) && Out.st_rdev == Null.st_rdev;
  }
  Record += NullOutput ? "output /dev/null\n" : "output other\n";
  // Handlers end at execve, ignored signals do not: only those can have
  // come from the launcher (a sanitizer's runtime installs handlers here).
  bool NoneIgnored = true;
  for (int Signal = 1; Signal < NSIG; ++Signal) {
    struct sigaction Action = {};
    if (sigaction(Signal, nullptr, &Action) == 0 && Action.sa_handler == SIG_IGN)
      NoneIgnored = false;
  }
  Record += NoneIgnored ? "no signal ignored\n" : "signals ignored\n";
  sigset_t Blocked;
  sigprocmask(SIG_SETMASK, nullptr, &Blocked);
  Record += sigisemptyset(&Blocked) ? "nothing blocked\n" : "signals blocked\n";
  Record += "open:";
  if (DIR *Fds = opendir("/proc/self/fd")) {
    while (dirent *Entry = readdir(Fds))
      if (Entry->d_name[0] != '.' && std::atoi(Entry->d_name) != dirfd(Fds))
        Record += std::string(" ") + Entry->d_name;
    closedir(Fds);
  }
  return Record + "\n";
}
#endif

void Pause() {
#ifdef _WIN32
  ::Sleep(20);
#else
  usleep(20000);
#endif
}

} // namespace

int main(int Argc, char **Argv) {
  std::string Record;
#ifdef _WIN32
  Record = GetCommandLineA();
#else
  for (int I = 1; I < Argc; ++I)
    Record += std::string(Argv[I]) + "\n";
  Record += HowStarted();
#endif
  (void)Argc;
  PathText Folder = OwnFolder(Argv[0]);
  // Stands for a game that runs on: the test removes the file to end it.
  for (std::FILE *Hold; (Hold = Open(Folder + Named("hold"), "rb"));) {
    std::fclose(Hold);
    Pause();
  }
  PathText Target = Folder + Named("received.txt");
  std::FILE *Out = Open(Target + Named(".part"), "wb");
  if (!Out)
    return 1;
  std::fwrite(Record.data(), 1, Record.size(), Out);
  std::fclose(Out);
  // Appears complete or not at all.
  return Rename(Target + Named(".part"), Target) ? 0 : 1;
}
