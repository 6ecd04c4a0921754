#pragma once

// Clients in PortProton's prefixes, <PortProton>/data/prefixes/<name>/ (its
// installers make WGC and LGC for the two launchers). <PortProton> is the
// folder ~/.config/PortProton.conf names on its first line (where its
// installer put it), ~/PortProton, $XDG_DATA_HOME/PortWINE/PortProton,
// ~/PortWINE/PortProton, or its Flatpak's own, ~/.var/app/ru.linux_gaming.PortProton
// (where that keeps data/ directly; ~/PortProton may be a link to it).
//
// start.sh hands a game only its exe and the .ppdb's LAUNCH_PARAMETERS,
// unquoted: a replay cannot reach the client through it. So a client is
// started as start.sh's pw_run starts it, with its build's wine in its
// prefix: "<build>/bin/wine start /wait /high /unix <exe> <replay>" with
// WINEPREFIX, WINEDLLPATH and the variables of PortProtonEnvironment; for
// PortProton from Flathub the same inside its sandbox, through "flatpak run
// --command=<wine> --env=... ru.linux_gaming.PortProton".

#include "installs/install_kind.h"

namespace zandrel {

extern const InstallKind PortProtonKind;

// The start of a Windows client whose prefix is one of a PortProton's:
// in the prefix its .ppdb names (PW_PREFIX_NAME, when that prefix exists),
// else its own; with the build its .ppdb, else var, names in PW_WINE_USE
// (see BuildFolderName; PortProton's own Proton or Wine when that build is
// missing, as PortProton takes them), its bin/wine, else files/bin/wine
// (a build PortProton has not unpacked yet); "USE_SYSTEM_WINE" is the wine
// on the PATH. nullopt for any other client. Raises PortProtonWineOlderText,
// starting nothing, for a build older than the prefix's .wine_ver. A
// missing wine (RunnerWineNotFound) or flatpak (PortProtonFlatpakMissing)
// is the start's Fault.
std::optional<ClientStart> PortProtonStart(const ClientAt &Client);

} // namespace zandrel
