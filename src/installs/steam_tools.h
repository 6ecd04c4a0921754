#pragma once

// Steam's compatibility tools as Steam runs them: each tool's folder has a
// toolmanifest.vdf whose "commandline" starts it ("/proton %verb%",
// "/_v2-entry-point --verb=%verb% --") and whose "require_tool_appid" names
// the tool it runs inside (Proton 5.13 on, inside a Steam Linux Runtime).

#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

struct ToolManifest {
  std::string CommandLine;                // "" when the manifest names none
  std::optional<std::string> RequiredApp; // require_tool_appid
};

// The manifest of the tool in Folder; nullopt when it has none or it
// cannot be read.
std::optional<ToolManifest> ReadToolManifest(const std::string &Folder);

// A commandline's words: the first, a path in the tool's folder, joined to
// Folder; "%verb%" replaced by Verb in each.
std::vector<std::string> ToolCommand(const std::string &Folder, std::string_view CommandLine,
                                     std::string_view Verb);

// The runtime's name for the player, by its app id ("Steam Linux Runtime 3.0
// (sniper)" for 1628350); the bare id for one we do not know.
std::string RuntimeName(std::string_view AppId);

// What a Proton's prefix version is compared by: its major and minor
// numbers, as Proton's own upgrade compares them.
struct ProtonVersion {
  unsigned long Major = 0, Minor = 0;
  auto operator<=>(const ProtonVersion &) const = default;
};

// The version a text gives: of its last word (a version file holds a time,
// then the name), the first number and, after a '.', the next: "9.0-203"
// and "1716480413 proton-9.0-2" are 9.0, "GE-Proton10-33" is 10.0; nullopt
// for a text without a number.
std::optional<ProtonVersion> VersionInText(std::string_view Text);

// A Proton's version: the prefix version its proton script sets
// (CURRENT_PREFIX_VERSION, which Proton compares a prefix's with; Proton -
// Experimental's may be ahead of its build's name), else its folder's
// "version" file, else its folder's name.
std::optional<ProtonVersion> VersionOfProton(const std::string &Folder);

// The version text of a compatdata's "version" file (the Proton that last
// set up the prefix): its first line; nullopt without one.
std::optional<std::string> PrefixVersionText(const std::string &CompatData);

} // namespace zandrel
