#pragma once

// Whether the programs of a client's start can be started, asked before the
// start (and by a dry run), and the start that names what failed.

#include "installs/client_start.h"

namespace zandrel {

// Raises the start's Fault, then, for the first of its programs (see
// ClientStart::Programs) that is no regular file the user may run, the
// error that names it and what it is (NotStartedText) with the system's
// code and text.
void CheckStartable(const ClientStart &Start);

// LaunchClient, meant to follow CheckStartable: a start that still fails
// (a file that is no program at all, one changed since) names the
// command's program as CheckStartable does.
void StartClient(const ClientStart &Start);

} // namespace zandrel
