#pragma once

// Which Wine Lutris starts a game's programs with, and the environment it
// gives them, from the game's settings and runners/wine.yml's.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

// What a wine: version names (see LutrisRunnerOf).
struct LutrisRunner {
  enum class Kind { PathWine, Wine, Umu };
  Kind Type = Kind::PathWine;
  std::string Wine;       // Wine: the wine program, whether it exists or not
  std::string ProtonPath; // Umu: PROTONPATH, a Proton build's folder or "GE-Proton"
};

// Lutris' own default when neither the game nor runners/wine.yml names a
// version (0.5.17 on): the newest GE-Proton, through umu.
inline constexpr std::string_view LutrisDefaultVersion = "ge-proton";

// The runner of a version, as Lutris resolves it: "system" the wine on the
// PATH; a name Lutris maps to a system install (winehq-devel,
// winehq-staging, wine-development, "System wine-<name>" for
// /usr/lib/wine-<name>/bin/wine) its wine there; "custom" the
// custom_wine_path given (the PATH's wine without one); a Proton version
// ("ge-proton", "GE-Proton (Latest)", a name with "Proton" but not
// "lutris", or a build folder of runners/wine with a proton script)
// through umu: PROTONPATH the build's folder (runners/wine/<version>, else
// runners/proton/<version>), "GE-Proton" for the default ones; any other
// name the Lutris build <Data>/runners/wine/<version>/bin/wine.
LutrisRunner LutrisRunnerOf(const std::string &Data, const std::string &Version,
                            const std::optional<std::string> &CustomWine);

// Words of a shell-like command line, as Lutris splits a game's args
// (Python's shlex): blanks separate them, 'single' and "double" quotes
// group them, a backslash escapes the next letter outside single quotes.
std::vector<std::string> ShellWords(std::string_view Text);

// Lutris' form of WINEDLLOVERRIDES for DLLs that all take one value: the
// names sorted, joined by ',' then "=<value>"; "" for none.
std::string OverridesOf(std::vector<std::string> Dlls, std::string_view Value);

} // namespace zandrel
