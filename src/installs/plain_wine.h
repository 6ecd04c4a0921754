#pragma once

// Clients in Wine prefixes no tool of ours knows: $WINEPREFIX, ~/.wine and
// the prefixes of PlayOnLinux, started with the wine on the PATH.

#include "installs/install_kind.h"

namespace zandrel {

// $WINEPREFIX and ~/.wine; a Windows client of any prefix (see
// WinePrefixOf), or of none (Wine's default), is started with the wine on
// the PATH.
extern const InstallKind PlainWineKind;

// The prefixes in ~/.PlayOnLinux/wineprefix, started as plain ones.
extern const InstallKind PlayOnLinuxKind;

} // namespace zandrel
