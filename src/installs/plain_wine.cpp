/*
 * Starts a Windows client with the wine on the PATH, in the prefix its path lies in if any, and
 * names the plain prefixes to search.
 */
#include "installs/plain_wine.h"

#include "installs/wine_start.h"
#include "wine/wine_paths.h"

namespace zandrel {
namespace {

std::optional<ClientStart> PlainWineStart(const ClientAt &Client) {
  if (!Client.WindowsProgram)
    return std::nullopt;
  return WineStart({WinePrefixOf(Client.FullExe), std::nullopt, {}, {}}, Client);
}

void AddPlainWinePlaces(const HomeFolders &Home, KindPlaces &Places) {
  if (Home.WinePrefix)
    Places.Prefixes.push_back({*Home.WinePrefix, false, ""});
  if (Home.Home)
    Places.Prefixes.push_back({*Home.Home + "/.wine", false, ""});
}

void AddPlayOnLinuxPlaces(const HomeFolders &Home, KindPlaces &Places) {
  // The true marks a folder that holds prefixes; the false above marks a prefix itself.
  if (Home.Home)
    Places.Prefixes.push_back({*Home.Home + "/.PlayOnLinux/wineprefix", true, ""});
}

} // namespace

const InstallKind PlainWineKind = {PlainWineStart, AddPlainWinePlaces};
// Without a start function this kind only adds places.
const InstallKind PlayOnLinuxKind = {nullptr, AddPlayOnLinuxPlaces};

} // namespace zandrel
