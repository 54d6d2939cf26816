// Child programs on the host: what can run here, and running one to its end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/host/host_process.h"

namespace launcher_host {

// True when the host file at path is a program this host runs: a regular
// file with an execute bit for this user that starts as an ELF executable or
// a "#!" script.
bool host_executable(const std::string& path);

// Runs path with argv[0] = path and the given arguments (at most two, empty
// ones left out) and the process's environment, and waits for its end.
// Interrupt and quit keys reach only the child meanwhile; with error_output,
// its standard error is kept there instead of shown. Gives false when it
// could not be started; exit_code is the child's exit code, or 128 + the
// signal that ended it.
bool run_child(const std::string& path, std::string_view first, std::string_view second, uint8_t& exit_code,
               host_process::KeptOutput* error_output = nullptr);

// The host path of a program name as the host shell finds it: a name with
// a "/" as it is, any other along the host's PATH; "" when not found.
std::string find_on_host_path(std::string_view name);

}  // namespace launcher_host
