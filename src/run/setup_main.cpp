#include "platform/platform.h"
#include "setup/setup_run.h"

int main(int Argc, char **Argv) {
  zandrel::platform::RestrictDllSearch();
  return zandrel::RunSetup(Argc, Argv);
}
