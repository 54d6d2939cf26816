// The menu shell as a whole.
#pragma once

namespace shell {

int RunShell();  // one run of the shell, start-up to exit; the exit code (always 0)

}  // namespace shell
