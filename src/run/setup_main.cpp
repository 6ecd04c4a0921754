/*
 * Restricts the DLL search first, then runs the setup under the trap, whose result becomes the
 * exit code.
 */
#include "platform/dirs.h"
#include "platform/platform.h"
#include "run/trap.h"
#include "setup/setup_run.h"

int main(int Argc, char **Argv) {
  using namespace zandrel;
  platform::RestrictDllSearch();
  return RunTrapped({[&] { RunSetup(platform::Arguments(Argc, Argv)); }, SayOnConsole, EndSetup});
}
