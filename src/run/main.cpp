#include "platform/platform.h"
#include "run/run_sequence.h"

int main(int Argc, char **Argv) {
  zandrel::platform::RestrictDllSearch();
  return zandrel::RunZandrel(Argc, Argv);
}
