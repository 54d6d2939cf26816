/*
 * Builds a child's argument list, runs it to its end and turns a negative result into false.
 */
#include "launcher/host/children.h"

#include "platform/host/host_process.h"

namespace launcher {

bool run_child(const std::string& path, std::string_view first, std::string_view second, uint8_t& exit_code,
               host::KeptOutput* error_output) {
  // Views need not end in a null byte, so argv points into these copies.
  std::string a(first), b(second);
  char* argv[4] = {const_cast<char*>(path.c_str()), nullptr, nullptr, nullptr};
  int argc = 1;
  if (!a.empty()) argv[argc++] = a.data();
  if (!b.empty()) argv[argc++] = b.data();

  int code = host::run_and_wait(path.c_str(), argv, error_output);
  // exit_code stays untouched on failure.
  if (code < 0) return false;
  exit_code = static_cast<uint8_t>(code);
  return true;
}

}  // namespace launcher
