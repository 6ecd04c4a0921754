#pragma once

// Clients Steam installed: found in the apps of the home's Steam libraries
// and in their prefixes (compatdata/<appid>/pfx), and started through
// Proton as Steam starts them: "<proton> run <exe> <replay>", with the
// app's compatdata folder and the Steam root in the environment.

#include "installs/install_kind.h"

namespace zandrel {

extern const InstallKind SteamKind;

// The start of a client that lies in a Steam library, elsewhere than on
// Windows: the Proton of ChooseProton, the temporary folder of steamuser in
// the app's prefix (AppData/Local/Temp or Temp), else the prefix's own
// (see WineTempPath), else ours; and the replay's Windows path for that
// prefix. nullopt for any other client. Raises ProtonNotFound, naming the
// library, when no Proton is found.
std::optional<ClientStart> SteamStart(const ClientAt &Client);

} // namespace zandrel
