// Test helper that stands in for a game client: it records how it was
// started in received.txt beside itself and ends. On Windows that is the raw
// command line; elsewhere each argument on a line of its own, and then
// whether it leads a session of its own (so a closed terminal leaves it be).

#include <cstdio>
#include <string>

#ifdef _WIN32
#include "platform/win32_api.h"
#else
#include <climits>
#include <unistd.h>
#endif

namespace {

std::string OwnFolder(const char *Argv0) {
#ifdef _WIN32
  (void)Argv0;
  char Path[MAX_PATH * 4] = {};
  GetModuleFileNameA(nullptr, Path, sizeof Path);
  std::string Own = Path;
  return Own.substr(0, Own.find_last_of("\\/") + 1);
#else
  char Path[PATH_MAX] = {};
  ssize_t Length = readlink("/proc/self/exe", Path, sizeof Path - 1);
  std::string Own = Length > 0 ? std::string(Path, static_cast<std::size_t>(Length)) : Argv0;
  return Own.substr(0, Own.rfind('/') + 1);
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
  Record += getsid(0) == getpid() ? "session leader\n" : "session member\n";
#endif
  (void)Argc;
  std::string Target = OwnFolder(Argv[0]) + "received.txt";
  std::FILE *Out = std::fopen((Target + ".part").c_str(), "wb");
  if (!Out)
    return 1;
  std::fwrite(Record.data(), 1, Record.size(), Out);
  std::fclose(Out);
  // Appears complete or not at all.
  return std::rename((Target + ".part").c_str(), Target.c_str()) == 0 ? 0 : 1;
}
