// TAVPICK: the menu shell.
#include "platform/program.h"
#include "shell/shell.h"

int program_main() { return shell::RunShell(); }
