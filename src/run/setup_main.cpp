#include "platform/dirs.h"
#include "platform/platform.h"
#include "run/trap.h"
#include "setup/setup_run.h"
#include "text/console_lines.h"

int main(int Argc, char **Argv) {
  using namespace zandrel;
  platform::RestrictDllSearch();
  // The set-up keeps no log: its messages go to the console alone.
  return RunTrapped({[&] { RunSetup(platform::Arguments(Argc, Argv)); }, ConsoleLine, EndSetup});
}
