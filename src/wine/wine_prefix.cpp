#include "wine/wine_prefix.h"

#include "platform/dirs.h"
#include "platform/platform.h"
#include "wine/wine_paths.h"

#include <vector>

namespace zandrel {
namespace {

// Far above any real user.reg (a few hundred KB).
constexpr std::size_t MaxRegistryFileSize = 64 * 1024 * 1024;

// The names the profile folder of the user Wine runs a program as may have
// under drive_c/users. Wine names it after the user; Proton's Wine always
// runs as steamuser.
std::vector<std::string> ProfileNames() {
  std::vector<std::string> Names;
  for (const char *Variable : {"USER", "LOGNAME"})
    if (std::optional<std::string> Name = platform::GetEnvironment(Variable))
      Names.push_back(*Name);
  Names.push_back("steamuser");
  return Names;
}

} // namespace

std::string DefaultWinePrefix() {
  if (std::optional<std::string> Prefix = platform::GetEnvironment("WINEPREFIX"))
    return *Prefix;
  return platform::GetEnvironment("HOME").value_or("") + "/.wine";
}

std::string WineDriveFolder(const std::string &Prefix, char Drive) {
  std::string Folder = Prefix + (Prefix.empty() || Prefix.back() != '/' ? "/" : "");
  if (Drive == 'c')
    return Folder + "drive_c";
  std::string Link = Folder + "dosdevices/" + Drive + ':';
  std::optional<std::string> Target = platform::LinkTarget(Link);
  return Target ? DriveLinkFolder(Prefix, *Target) : Link;
}

std::optional<std::string> WineTempPath(const std::string &Prefix) {
  if (std::optional<std::string> UserReg =
          platform::ReadFileIfPossible(Prefix + "/user.reg", MaxRegistryFileSize))
    if (std::optional<std::string> Temp = WineTempFolder(*UserReg))
      if (std::optional<std::string> Path = PosixPathForWine(*Temp, Prefix);
          Path && platform::DirectoryExists(*Path))
        return *Path + "/";
  std::string Users = Prefix + "/drive_c/users/";
  for (const std::string &Name : ProfileNames())
    for (const char *Temp : {"/Temp", "/AppData/Local/Temp"})
      if (platform::DirectoryExists(Users + Name + Temp))
        return Users + Name + Temp + "/";
  return std::nullopt;
}

} // namespace zandrel
