#include "wine/wine_prefix.h"

#include "platform/dirs.h"
#include "platform/platform.h"
#include "wine/wine_paths.h"

#include <vector>

namespace zandrel {
namespace {

// Far above any real user.reg (a few hundred KB).
constexpr std::size_t MaxRegistryFileSize = 64 * 1024 * 1024;

// The names the user's profile folder may have under drive_c/users: the
// user's name, then the one folder there besides Public, if there is one.
std::vector<std::string> ProfileNames(const std::string &Users) {
  std::vector<std::string> Names, Found;
  for (const char *Variable : {"USER", "LOGNAME"})
    if (std::optional<std::string> Name = platform::GetEnvironment(Variable))
      Names.push_back(*Name);
  for (const platform::DirEntry &Entry : platform::ListDirectory(Users))
    if (Entry.Name.front() != '.' && Entry.Name != "Public")
      Found.push_back(Entry.Name);
  if (Found.size() == 1)
    Names.push_back(Found.front());
  return Names;
}

} // namespace

std::string DefaultWinePrefix() {
  if (std::optional<std::string> Prefix = platform::GetEnvironment("WINEPREFIX"))
    return *Prefix;
  return platform::GetEnvironment("HOME").value_or("") + "/.wine";
}

std::optional<std::string> WineTempPath(const std::string &Prefix) {
  if (std::optional<std::string> UserReg =
          platform::ReadFileIfPossible(Prefix + "/user.reg", MaxRegistryFileSize))
    if (std::optional<std::string> Temp = WineTempFolder(*UserReg))
      if (std::optional<std::string> Path = PosixPathForWine(*Temp, Prefix);
          Path && platform::DirectoryExists(*Path))
        return *Path + "/";
  std::string Users = Prefix + "/drive_c/users/";
  for (const std::string &Name : ProfileNames(Users))
    for (const char *Temp : {"/Temp", "/AppData/Local/Temp"})
      if (platform::DirectoryExists(Users + Name + Temp))
        return Users + Name + Temp + "/";
  return std::nullopt;
}

} // namespace zandrel
