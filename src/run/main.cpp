#include "run/run_sequence.h"

int main(int Argc, char **Argv) { return zandrel::RunZandrel(Argc, Argv); }
