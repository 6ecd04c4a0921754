#include "installs/bottles.h"

#include "installs/wine_start.h"
#include "installs/yaml_keys.h"
#include "wine/wine_paths.h"

namespace zandrel {
namespace {

// Bottles from Flathub keeps its data in the app's own folder.
void AddBottlesPlaces(const HomeFolders &Home, KindPlaces &Places) {
  if (!Home.Home)
    return;
  Places.Prefixes.push_back({Home.DataFolder() + "/bottles/bottles", true, ""});
  Places.Prefixes.push_back(
      {*Home.Home + "/.var/app/com.usebottles.bottles/data/bottles/bottles", true, ""});
}

} // namespace

std::optional<std::string> BottleWine(const std::string &Bottle, std::string_view BottleYml) {
  std::optional<std::string> Runner = FindYamlValue(ReadYamlValues(BottleYml), {"Runner"});
  if (!Runner || Runner->empty() || Runner->rfind("sys-", 0) == 0)
    return std::nullopt;
  return ParentFolder(ParentFolder(WithoutFinalSlashes(Bottle))) + "/runners/" + *Runner +
         "/bin/wine";
}

std::optional<ClientStart> BottleStart(const ClientAt &Client) {
  std::optional<std::string> Prefix = WinePrefixOf(Client.FullExe);
  if (!Client.WindowsProgram || !Prefix || !platform::FileExists(*Prefix + "/bottle.yml"))
    return std::nullopt;
  std::string Yml = platform::ReadFileIfPossible(*Prefix + "/bottle.yml", MaxYamlSize).value_or("");
  return WineStart({Prefix, BottleWine(*Prefix, Yml)}, Client);
}

const InstallKind BottlesKind = {BottleStart, AddBottlesPlaces};

} // namespace zandrel
