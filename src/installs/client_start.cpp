#include "installs/client_start.h"

#include "base/command_line.h"
#include "base/replay_copies.h"
#include "base/texts.h"
#include "base/utf8.h"
#include "installs/install_kinds.h"
#include "installs/native.h"
#include "platform/dirs.h"
#include "wine/wine_paths.h"

#include <algorithm>

namespace zandrel {
namespace {

// A Windows program starts with "MZ"; a file that cannot be read is none.
bool IsWindowsProgram(const std::string &Exe) {
  try {
    platform::InputFile File(Exe, platform::Sharing::ReadWrite);
    char Magic[2] = {};
    return File.Read(Magic, 2) == 2 && Magic[0] == 'M' && Magic[1] == 'Z';
  } catch (const Error &) {
    return false;
  }
}

// Only our own names, and never the replay at hand: a player may open one
// of our copies.
void RemoveOldReplayCopies(const std::string &Folder, const std::string &Replay) {
  std::int64_t Now = platform::SecondsNow();
  for (const platform::DirEntry &Entry : platform::ListDirectory(Folder))
    if (!Entry.IsDirectory && IsOldReplayCopy(Entry.Name, Now) &&
        !platform::MaybeSameFile(Folder + Entry.Name, Replay))
      platform::RemoveRegularFile(Folder + Entry.Name);
}

// Another user who may change what starts the client could make it run
// anything as the player: the programs of the command (its arguments that
// name files, the replay aside, and the one it hands the client on to),
// the client, the prefix, and the folders that hold them.
void RefuseOthersFiles(const ClientStart &Start, const std::string &FullExe) {
  std::vector<std::string> Paths = {FullExe};
  for (std::size_t I = 0; I + 1 < Start.Command.Arguments.size(); ++I)
    if (const std::string &Argument = Start.Command.Arguments[I];
        !Argument.empty() && Argument.front() == '/' && platform::FileExists(Argument))
      Paths.push_back(Argument);
  for (const ProgramToStart &Program : Start.Programs)
    if (platform::FileExists(Program.Path) &&
        std::find(Paths.begin(), Paths.end(), Program.Path) == Paths.end())
      Paths.push_back(Program.Path);
  std::size_t Files = Paths.size();
  for (std::size_t I = 0; I < Files; ++I)
    Paths.push_back(Paths[I].substr(0, Paths[I].find_last_of(platform::PathSeparators)));
  if (Start.Prefix)
    Paths.push_back(*Start.Prefix);
  for (const std::string &Path : Paths)
    if (std::optional<platform::OtherWriter> Other = platform::OtherWriterOf(Path))
      throw Error(
          texts::OthersFileText(Path, Other->Everyone ? Str(texts::EveryUser) : Other->Owner));
}

} // namespace

bool ClientStart::NeedsCopy(const std::string &ReplayFile) const {
  if (!UnderWine)
    return false;
  if (!Cp1251Spells(Replay))
    return true;
  if (SharedFolders.empty())
    return false;
  std::string Real = platform::PathIdentity(ReplayFile);
  return std::none_of(SharedFolders.begin(), SharedFolders.end(), [&](const std::string &Folder) {
    std::string Shared = platform::PathIdentity(Folder);
    return Real.compare(0, Shared.size(), Shared) == 0 &&
           (Real.size() == Shared.size() || Shared == "/" || Real[Shared.size()] == '/');
  });
}

ClientStart StartOfClient(const std::string &Exe, const std::string &Replay) {
  HomeFolders Home = HomeFolders::OfEnvironment();
  std::string FullExe = platform::FullPathName(Exe);
  ClientAt Client{Exe, FullExe, Replay, !platform::RunsWindowsPrograms && IsWindowsProgram(Exe),
                  Home};
  std::optional<ClientStart> Start;
  for (const InstallKind &Kind : InstallKinds())
    if (Kind.StartOf && !Start)
      Start = Kind.StartOf(Client);
  if (!Start)
    Start = NativeStart(Client);
  RefuseOthersFiles(*Start, FullExe);
  return std::move(*Start);
}

ClientStart WithReplay(ClientStart Start, const std::string &Replay) {
  Start.Replay =
      Start.UnderWine ? WindowsPathForWine(platform::FullPathName(Replay), Start.Prefix) : Replay;
  Start.Command.Arguments.back() =
      Start.ReplayThroughShell ? ShellQuoted(Start.Replay) : Start.Replay;
  return Start;
}

ClientStart ReplayForClient(const ClientStart &Start, const std::string &Replay) {
  RemoveOldReplayCopies(Start.TempPath, Replay);
  // The copy's own path must be one the code page spells.
  std::string Full = platform::FullPathName(Start.TempPath);
  if (!Start.NeedsCopy(Replay) || !Cp1251Spells(WindowsPathForWine(Full, Start.Prefix)))
    return Start;
  std::optional<std::string> Name = MakeReplayCopy(
      platform::SecondsNow(), ReplayCopyExtension(Replay), [&](const std::string &Candidate) {
        return platform::LinkOrCopyFile(Replay, Full + Candidate);
      });
  if (!Name)
    return Start;
  ClientStart WithCopy = WithReplay(Start, Full + *Name);
  WithCopy.ReplayCopy = Full + *Name;
  return WithCopy;
}

ReplayCopyOfRun::~ReplayCopyOfRun() {
  if (!Path.empty())
    platform::RemoveRegularFile(Path);
}

std::string HandOffReplayPath(const ClientStart &Start) {
  return Start.UnderWine ? Utf8ToCp1251(Start.Replay) : Start.Replay;
}

void LaunchClient(const ClientStart &Start) {
  if (Start.Fault)
    throw *Start.Fault;
  platform::StartDetached(Start.Command);
}

} // namespace zandrel
