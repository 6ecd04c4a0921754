/*
 * Collects game install folders from registry text in one forward pass. A key line decides whether
 * the values below it count. Since Publisher and InstallLocation may come in either order, an
 * entry is judged only once its section ends.
 */
#include "wine/wine_registry.h"

#include "base/case_fold.h"
#include "wine/reg_file.h"

#include <optional>

namespace zandrel {
namespace {

// Backslashes stay doubled because keys are compared as the file spells them. The final pair lets
// subkeys match, but not Uninstall itself.
constexpr std::string_view UninstallKeys[] = {
    "Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\",
    "Software\\\\Wow6432Node\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\",
};

bool StartsWithIgnoringCase(std::string_view Text, std::string_view Prefix) {
  return Text.size() >= Prefix.size() &&
         EqualIgnoringCase1251(Text.substr(0, Prefix.size()), Prefix);
}

bool IsUninstallEntry(std::string_view Key) {
  for (std::string_view Uninstall : UninstallKeys)
    if (StartsWithIgnoringCase(Key, Uninstall))
      return true;
  return false;
}

} // namespace

bool IsGamePublisher(std::string_view Publisher) {
  return ContainsIgnoringCase1251(Publisher, "Wargaming") ||
         ContainsIgnoringCase1251(Publisher, "Lesta");
}

std::vector<std::string> UninstallLocationsInRegFile(std::string_view Text) {
  std::vector<std::string> Locations;
  bool InEntry = false;
  std::string Publisher, Location;
  auto Finish = [&] {
    if (InEntry && IsGamePublisher(Publisher) && !Location.empty())
      Locations.push_back(Location);
    Publisher.clear();
    Location.clear();
  };
  while (!Text.empty()) {
    std::string_view Line = NextRegLine(Text);
    if (std::optional<std::string_view> Key = RegKeyOf(Line)) {
      // Must run before InEntry changes, since it judges the section just ended.
      Finish();
      InEntry = IsUninstallEntry(*Key);
    } else if (InEntry) {
      if (auto Value = RegStringValue(Line, "Publisher"))
        Publisher = *Value;
      else if (auto Folder = RegStringValue(Line, "InstallLocation"))
        Location = *Folder;
    }
  }
  // No key line follows the last section, so it is closed here.
  Finish();
  return Locations;
}

} // namespace zandrel
