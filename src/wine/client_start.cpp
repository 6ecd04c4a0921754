#include "wine/client_start.h"

#include "base/error.h"
#include "base/replay_copies.h"
#include "base/texts.h"
#include "base/utf8.h"
#include "platform/dirs.h"
#include "wine/wine_paths.h"
#include "wine/wine_prefix.h"

#include <optional>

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

// What a Windows client run through Wine sees: its prefix and the replay's
// path in the Windows form it is given. nullopt for a client started as it
// is.
struct WineView {
  std::optional<std::string> Prefix;
  std::string Replay;
};

std::optional<WineView> WineViewOf(const std::string &Exe, const std::string &Replay) {
  if (platform::RunsWindowsPrograms || !IsWindowsProgram(Exe))
    return std::nullopt;
  std::optional<std::string> Prefix = WinePrefixOf(platform::FullPathName(Exe));
  return WineView{Prefix, WindowsPathForWine(platform::FullPathName(Replay), Prefix)};
}

std::string ClientTempPath(const std::optional<WineView> &Wine) {
  if (Wine)
    if (std::optional<std::string> Temp = WineTempPath(Wine->Prefix.value_or(DefaultWinePrefix())))
      return *Temp;
  return platform::GetTempPath();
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

} // namespace

ClientView ViewOfClient(const std::string &Exe, const std::string &Replay) {
  std::optional<WineView> Wine = WineViewOf(Exe, Replay);
  return {ClientTempPath(Wine), Wine ? Utf8ToCp1251(Wine->Replay) : Replay};
}

std::string ReplayForClient(const std::string &Exe, const std::string &Replay) {
  std::optional<WineView> Wine = WineViewOf(Exe, Replay);
  std::string Folder = ClientTempPath(Wine);
  RemoveOldReplayCopies(Folder, Replay);
  // The copy's own path must be one the code page spells.
  std::string Full = platform::FullPathName(Folder);
  if (!Wine || Cp1251Spells(Wine->Replay) || !Cp1251Spells(WindowsPathForWine(Full, Wine->Prefix)))
    return Replay;
  std::optional<std::string> Name = MakeReplayCopy(
      platform::SecondsNow(), ReplayCopyExtension(Replay), [&](const std::string &Candidate) {
        return platform::LinkOrCopyFile(Replay, Full + Candidate);
      });
  return Name ? Full + *Name : Replay;
}

platform::Command ClientCommand(const std::string &Exe, const std::string &Replay) {
  std::optional<WineView> View = WineViewOf(Exe, Replay);
  if (!View)
    return {{Exe, Replay}, {}};
  std::optional<std::string> Wine = platform::FindOnPath("wine");
  if (!Wine)
    throw Error(texts::WineNotFound.str());
  platform::Command Start{{*Wine, Exe, View->Replay}, {}};
  if (View->Prefix)
    Start.Environment.push_back("WINEPREFIX=" + *View->Prefix);
  return Start;
}

} // namespace zandrel
