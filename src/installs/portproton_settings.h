#pragma once

// What PortProton's shell files say about a game's start, read as text and
// never run: an exe's settings file "<exe>.ppdb" and the scripts' defaults
// in data/scripts/var, both lines such as `export PW_WINE_USE="PROTON_LG"`
// that its start.sh sources, the .ppdb after var (so its values win).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

// The value the last simple assignment of Name gives in a shell file:
// "NAME=value" or "export NAME=value", the value bare (up to a blank or a
// '#'), in double quotes (with \" \\ \$ \` escapes) or in single quotes.
// Lines that start with '#' are comments. nullopt when no such line sets
// Name, or when the value would need the shell to expand it ($, `).
std::optional<std::string> ShellValue(std::string_view Text, std::string_view Name);

// A game's settings: its .ppdb (absent: empty) over var.
struct PortProtonSettings {
  std::optional<std::string> Ppdb;
  std::string Var;

  std::optional<std::string> Get(std::string_view Name) const;
};

// The build folder (in data/dist) a PW_WINE_USE names, as start.sh and
// init_wine_ver map it: "PROTON_LG" is var's PW_PROTON_LG_VER, "WINE_LG"
// and "WINE_*_LG" are its PW_WINE_LG_VER, anything else is the folder's own
// name ("USE_SYSTEM_WINE" stays, for the wine on the PATH).
std::string BuildFolderName(std::string_view WineUse, const PortProtonSettings &Settings);

// The build PortProton takes in place of a missing one: its own Proton
// when the name is one of a Proton LG ("PROTON_L..."), else its own Wine.
std::string FallbackWineUse(std::string_view WineUse);

// Whether Build is older than the one a prefix's .wine_ver names (its first
// line): both have numbers and Build's come first. A name without numbers
// is no evidence either way.
bool BuildIsOlder(std::string_view Build, std::string_view PrefixBuild);

// The variables PortProton's start_portwine sets for a game that matter to
// the prefix and the game: WINEDLLOVERRIDES (var's PW_MUST_WINEDLLOVERRIDES,
// which keeps winemenubuilder.exe off, then the .ppdb's own, then the
// DirectX libraries PW_VULKAN_USE copies into the prefix, native first),
// WINE_D3D_CONFIG for its WineD3D modes, WINEESYNC and WINEFSYNC from
// PW_NO_ESYNC and PW_NO_FSYNC, WINE_LARGE_ADDRESS_AWARE and WINEDEBUG.
std::vector<std::string> PortProtonEnvironment(const PortProtonSettings &Settings);

// The words start.sh puts before the exe: WINE_WIN_START ("start /wait
// /high /unix" unless the files say otherwise), split at blanks.
std::vector<std::string> StartWords(const PortProtonSettings &Settings);

} // namespace zandrel
