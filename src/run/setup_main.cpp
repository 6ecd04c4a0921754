#include "platform/dirs.h"
#include "run/trap.h"
#include "setup/setup_run.h"

int main(int Argc, char **Argv) {
  using namespace zandrel;
  return RunTrapped({[&] { RunSetup(platform::Arguments(Argc, Argv)); }, SayOnConsole, EndSetup});
}
