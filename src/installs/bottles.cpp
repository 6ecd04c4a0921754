#include "installs/bottles.h"

#include "base/texts.h"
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
  std::optional<std::string> Runner =
      FindYamlValue(ReadYamlValues(BottleYml).value_or(std::vector<YamlValue>()), {"Runner"});
  if (!Runner || Runner->empty() || Runner->rfind("sys-", 0) == 0)
    return std::nullopt;
  return ParentFolder(ParentFolder(WithoutFinalSlashes(Bottle))) + "/runners/" + *Runner +
         "/bin/wine";
}

std::optional<ClientStart> BottleStart(const ClientAt &Client) {
  std::optional<std::string> Prefix = WinePrefixOf(Client.FullExe);
  if (!Client.WindowsProgram || !Prefix || !platform::FileExists(*Prefix + "/bottle.yml"))
    return std::nullopt;
  // A bottle whose settings cannot be read has a runner no one knows.
  std::string Yml =
      platform::ReadFileIfPossible(*Prefix + "/bottle.yml", platform::MaxYamlSize + 1).value_or("");
  if (!ReadYamlValues(Yml))
    throw Error(texts::SettingsFileDamaged.str() + "\r\n" + *Prefix + "/bottle.yml");
  return WineStart({Prefix, BottleWine(*Prefix, Yml), {}, {}}, Client);
}

const InstallKind BottlesKind = {BottleStart, AddBottlesPlaces};

} // namespace zandrel
