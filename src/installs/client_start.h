#pragma once

// How a client is started, worked out once per run from the kind of
// install it belongs to (install_kinds.h): as it is, or, for a Windows
// program elsewhere than on Windows, through Wine in its prefix, by the
// tool that keeps that prefix.

#include "base/error.h"
#include "platform/platform.h"

#include <optional>
#include <string>
#include <vector>

namespace zandrel {

// What a program a start runs is, as the error of a start that fails names
// it.
enum class StartedProgram { Client, Wine, Proton, SteamRuntime, UmuRun, Flatpak };

// A program a start runs, by the path it is started from.
struct ProgramToStart {
  std::string Path;
  StartedProgram What = StartedProgram::Client;
};

struct ClientStart {
  // The program and its arguments, the replay as the client is given it
  // last, and the environment it adds.
  platform::Command Command;
  // Run through Wine: given the replay's Windows path, which it reads in
  // Windows-1251 (the hand-off file's code page).
  bool UnderWine = false;
  std::optional<std::string> Prefix; // under Wine: its prefix; nullopt: Wine's default
  std::string TempPath;              // where it reads the hand-off file, ending with a separator
  std::string Replay;                // the replay as it is given it (a Windows path in UTF-8)
  // Under a container's rule, the folders whose files it sees; empty: it
  // sees every file.
  std::vector<std::string> SharedFolders;
  // The replay's argument is quoted for a POSIX shell (see ShellQuoted):
  // the program that starts it hands its arguments to one.
  bool ReplayThroughShell = false;
  // Why the program that starts it is missing, raised when it is started
  // (or its command shown), not before.
  std::optional<Error> Fault;
  // The full path of the replay's link or copy ReplayForClient made for
  // it; empty when it made none.
  std::string ReplayCopy;
  // The programs the start runs, from paths known before it: the command's
  // own first, then one it hands the client on to (the Proton of a Steam
  // runtime or of umu-run). Empty: the command's program is the client
  // itself.
  std::vector<ProgramToStart> Programs;

  // Under Wine, whose code page cannot spell the replay's path, or that
  // cannot see the replay (our path of it) in its SharedFolders: it is
  // given a link or a copy (see ReplayForClient).
  bool NeedsCopy(const std::string &ReplayFile) const;
};

// The start of the client: that of the first kind of install that knows it
// (see install_kinds.h). Raises what that kind raises for a client of its
// that cannot be started at all (ProtonNotFound).
ClientStart StartOfClient(const std::string &Exe, const std::string &Replay);

// The same start given another path for the replay (a copy of it).
ClientStart WithReplay(ClientStart Start, const std::string &Replay);

// The start that hands the client the replay: for one that NeedsCopy, a
// link to the replay or a copy, made in its temporary folder under a name
// it spells (see replay_copies.h), when that folder's path is one it spells
// too; otherwise, and when none can be made, the start as it is. First
// removes that folder's copies left by earlier runs once they are a day
// old, except the replay itself.
ClientStart ReplayForClient(const ClientStart &Start, const std::string &Replay);

// Removes the replay's link or copy the start was given when the run ends
// before Keep, so that a run that fails after making it leaves none behind.
class ReplayCopyOfRun {
public:
  explicit ReplayCopyOfRun(const ClientStart &Start) : Path(Start.ReplayCopy) {}
  ~ReplayCopyOfRun();
  ReplayCopyOfRun(const ReplayCopyOfRun &) = delete;
  ReplayCopyOfRun &operator=(const ReplayCopyOfRun &) = delete;

  // The client was started: it reads the copy after we end.
  void Keep() { Path.clear(); }

private:
  std::string Path;
};

// The replay path as the hand-off file gives it: in Windows-1251 under
// Wine.
std::string HandOffReplayPath(const ClientStart &Start);

// Starts the client; raises its Fault, or the error of a start that fails.
void LaunchClient(const ClientStart &Start);

} // namespace zandrel
