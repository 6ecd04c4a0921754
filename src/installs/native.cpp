/*
 * Builds the start of a client run directly, with the replay as its argument.
 */
#include "installs/native.h"

namespace zandrel {

ClientStart NativeStart(const ClientAt &Client) {
  ClientStart Start;
  Start.Command.Arguments = {Client.Exe, Client.Replay};
  Start.TempPath = platform::GetTempPath();
  Start.Replay = Client.Replay;
  return Start;
}

} // namespace zandrel
