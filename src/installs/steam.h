#pragma once

// Clients Steam installed: found in the apps of the home's Steam libraries
// and in their prefixes (compatdata/<appid>/pfx), and started through
// Proton as Steam starts them: "<runtime>/_v2-entry-point
// --verb=waitforexitandrun -- <proton>/proton waitforexitandrun <exe>
// <replay>" (Proton alone when it needs no runtime), with what Steam sets
// for a game in the environment.

#include "installs/install_kind.h"

namespace zandrel {

extern const InstallKind SteamKind;

// The start of a client that lies in a Steam library, elsewhere than on
// Windows: the Proton of ChooseProton inside the runtime its
// toolmanifest.vdf requires, in the app's prefix (see CompatDataOf), the
// temporary folder of steamuser there (AppData/Local/Temp or Temp), else
// the prefix's own (see WineTempPath), else ours; the replay's Windows path
// for that prefix, copied where the runtime's container cannot see it.
// nullopt for any other client. Raises, starting nothing, for a client of
// Steam from Flathub (SteamFromFlathub), one without a prefix
// (SteamPrefixMissing), without a Proton (ProtonNotFound, naming the
// library), whose Proton is older than its prefix (ProtonOlderText) or
// needs a runtime that is not installed (RuntimeMissingText), and as
// SteamClientOf does.
std::optional<ClientStart> SteamStart(const ClientAt &Client);

} // namespace zandrel
