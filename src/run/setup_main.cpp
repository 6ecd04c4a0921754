#include "setup/setup_run.h"

int main(int Argc, char **Argv) { return zandrel::RunSetup(Argc, Argv); }
