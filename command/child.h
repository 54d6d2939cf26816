// Host programs started by the command interpreter and waited for: the
// interpreter's one way out to them (the fuzz target replaces it).
#pragma once

#include <string>
#include <vector>

#include "platform/host/program_search.h"

namespace cmd {

using host::ProgramKind;

ProgramKind program_kind(const std::string& host_path);  // host::program_kind

// Starts the host executable with these arguments (no shell in between: the
// words reach the program exactly as given) and waits for it. The result is
// its exit code, 128 + the signal that ended it, or -1 when it could not start.
int run_host_program(const std::string& host_path, const std::string& shown_name,
                     const std::vector<std::string>& args);

}  // namespace cmd
