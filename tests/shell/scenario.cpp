/*
 * Hands the shell's entry point to the headless fixture to run.
 */
#include "tests/shell/scenario.h"

#include "shell/shell.h"

namespace shell_test {

int ShellScenario::Run() { return RunProgram(shell::RunShell); }

}  // namespace shell_test
