// Child programs on the host: running one to its end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/host/host_process.h"

namespace launcher {

// Runs path with argv[0] = path and the given arguments (at most two, empty
// ones left out) and the process's environment, and waits for its end.
// Interrupt and quit keys reach only the child meanwhile; with error_output,
// its standard error is kept there instead of shown. Gives false when it
// could not be started; exit_code is the child's exit code, or 128 + the
// signal that ended it.
bool run_child(const std::string& path, std::string_view first, std::string_view second, uint8_t& exit_code,
               host::KeptOutput* error_output = nullptr);

}  // namespace launcher
