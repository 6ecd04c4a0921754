#include "wine/wine_prefix.h"

#include "platform/dirs.h"
#include "platform/platform.h"
#include "wine/wine_paths.h"

#include <vector>

namespace zandrel {
namespace {

// Far above any real user.reg (a few hundred KB).
constexpr std::size_t MaxRegistryFileSize = 64 * 1024 * 1024;

// The name of the profile folder under drive_c/users of the user Wine runs
// a program as: Wine names it after $USER, else after the account's name
// (it never reads $LOGNAME). Proton's prefixes, whose user is steamuser,
// are their kinds' to tell.
std::vector<std::string> ProfileNames() {
  std::optional<std::string> Name = platform::GetEnvironment("USER");
  if (!Name)
    Name = platform::AccountName();
  return Name ? std::vector<std::string>{*Name} : std::vector<std::string>{};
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
