#pragma once

// The start of a Windows client through Wine in its prefix, as every kind
// that keeps plain Wine prefixes starts it: with the Wine of the tool that
// keeps the prefix, else the wine on the PATH. A prefix started with a Wine
// other than its own can be upgraded by it and broken.

#include "installs/install_kind.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zandrel {

struct WineRunner {
  std::optional<std::string> Prefix;    // the client's WINEPREFIX; nullopt: wine's own default
  std::optional<std::string> Wine;      // the runner's wine; nullopt: the wine on the PATH
  std::vector<std::string> Environment; // what the tool sets, "NAME=value"
  std::vector<std::string> Arguments;   // the game's own, before the replay
};

// The wine program that starts the runner's programs: the runner's own, or
// the one on the PATH when it names none. The error to raise instead:
// RunnerWineNotFound with the path when the runner's own is missing, rather
// than start the prefix with another, and WineNotFound when the PATH has
// none.
std::variant<std::string, Error> WineProgram(const WineRunner &Runner);

// "<wine> <exe> <arguments> <Windows path>" with WINEPREFIX set to the
// runner's prefix when it names one, then the runner's Environment, and the
// menu builder off (see WithMenuBuilderOff); the client reads the hand-off
// file in the prefix's temporary folder (see WineTempPath; of Wine's
// default prefix when it names none), else in ours. A missing wine is the
// start's Fault.
ClientStart WineStart(const WineRunner &Runner, const ClientAt &Client);

// Where a program of a Proton prefix finds its temporary folder, ending
// with a separator: Proton's Wine runs every program as steamuser, whose
// AppData/Local/Temp or Temp it is; else the prefix's own (see
// WineTempPath), else ours.
std::string ProtonUserTemp(const std::string &Prefix);

// The environment with Wine's menu builder off for the start: the game
// registers the replay types each time it starts, which the menu builder
// would turn into desktop entries that take replays back from Zandrel.
// "winemenubuilder.exe=d" is added to the WINEDLLOVERRIDES the
// environment sets, else to ours.
std::vector<std::string> WithMenuBuilderOff(std::vector<std::string> Environment);

} // namespace zandrel
