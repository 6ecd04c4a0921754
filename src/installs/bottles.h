#pragma once

// Clients in bottles: found in the bottles folders (Bottles' own and its
// Flatpak's), and started with the runner the bottle names.

#include "installs/install_kind.h"

#include <optional>
#include <string>
#include <string_view>

namespace zandrel {

extern const InstallKind BottlesKind;

// The wine of the runner a bottle's bottle.yml names (its top-level
// Runner:), in the runners folder beside the bottles folder:
// <bottle>/../../runners/<runner>/bin/wine; nullopt (the wine on the PATH)
// for none and for the system's (sys-wine-...).
std::optional<std::string> BottleWine(const std::string &Bottle, std::string_view BottleYml);

// The start of a Windows client whose prefix (see WinePrefixOf) holds a
// bottle.yml: with the bottle's runner. nullopt for any other client.
std::optional<ClientStart> BottleStart(const ClientAt &Client);

} // namespace zandrel
