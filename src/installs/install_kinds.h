#pragma once

// The kinds of install a client can belong to, each in files of its own.

#include "installs/install_kind.h"

#include <span>

namespace zandrel {

// The kinds, in the order a client's start asks them: the tool that knows
// the client by its own files first, a plain Wine prefix last; a client no
// kind claims is started as it is (native.h). Set-up looks into their
// places the other way round: first where Wine itself keeps prefixes, last
// into the tools' own folders, so that a client a row names is the one a
// player finds first.
std::span<const InstallKind> InstallKinds();

} // namespace zandrel
