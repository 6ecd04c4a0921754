#include "run/run_sequence.h"

int main(int Argc, char **Argv) {
  try {
    return zandrel::RunZandrel(Argc, Argv);
  } catch (const std::exception &E) {
    zandrel::ReportEscapedError(E);
    return 1;
  }
}
