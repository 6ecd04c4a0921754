#pragma once

// A client that no tool keeps, a program of this system: started as it is,
// with the replay's own path.

#include "installs/install_kind.h"

namespace zandrel {

// "<exe> <replay>", reading the hand-off file in our temporary folder.
ClientStart NativeStart(const ClientAt &Client);

} // namespace zandrel
