/*
 * Keeps one static table of the kinds, so the returned span stays valid; StartOfClient takes the
 * first that answers, so the order decides.
 */
#include "installs/install_kinds.h"

#include "installs/bottles.h"
#include "installs/lutris.h"
#include "installs/plain_wine.h"
#include "installs/portproton.h"
#include "installs/steam.h"

#include <array>

namespace zandrel {

std::span<const InstallKind> InstallKinds() {
  static const auto Kinds = std::to_array<InstallKind>({
      SteamKind,
      BottlesKind,
      PortProtonKind,
      PlayOnLinuxKind,
      LutrisKind,
      PlainWineKind,
  });
  return Kinds;
}

} // namespace zandrel
