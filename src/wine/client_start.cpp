#include "wine/client_start.h"

#include "base/error.h"
#include "base/utf8.h"
#include "wine/runners.h"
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
  WineRunner Runner;
  std::string Replay;
};

std::optional<WineView> WineViewOf(const std::string &Exe, const std::string &Replay) {
  if (platform::RunsWindowsPrograms || !IsWindowsProgram(Exe))
    return std::nullopt;
  WineRunner Runner = RunnerOfClient(platform::FullPathName(Exe));
  return WineView{Runner, WindowsPathForWine(platform::FullPathName(Replay), Runner.Prefix)};
}

} // namespace

ClientView ViewOfClient(const std::string &Exe, const std::string &Replay) {
  std::optional<WineView> Wine = WineViewOf(Exe, Replay);
  if (!Wine)
    return {platform::GetTempPath(), Replay};
  std::optional<std::string> Temp = WineTempPath(Wine->Runner.Prefix.value_or(DefaultWinePrefix()));
  return {Temp ? *Temp : platform::GetTempPath(), Utf8ToCp1251(Wine->Replay)};
}

platform::Command ClientCommand(const std::string &Exe, const std::string &Replay) {
  std::optional<WineView> View = WineViewOf(Exe, Replay);
  if (!View)
    return {{Exe, Replay}, {}};
  platform::Command Start{{WineProgram(View->Runner), Exe, View->Replay}, {}};
  if (View->Runner.Prefix)
    Start.Environment.push_back("WINEPREFIX=" + *View->Runner.Prefix);
  return Start;
}

} // namespace zandrel
