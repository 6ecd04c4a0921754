/*
 * Runs the launcher's sequence under RunTrapped; HelpShown carries what the run did over to the
 * closing step.
 */
#include "platform/platform.h"
#include "run/log.h"
#include "run/run_sequence.h"
#include "run/trap.h"

int main(int Argc, char **Argv) {
  using namespace zandrel;
  platform::RestrictDllSearch();
  bool HelpShown = false;
  return RunTrapped(
      {[&] { RunSequence(Argc, Argv, HelpShown); }, Log,
       [&](bool Failed, std::string_view Message) { EndRun(Failed, HelpShown, Message); }});
}
