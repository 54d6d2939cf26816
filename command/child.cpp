#include "command/child.h"

#include "platform/host/host_process.h"

namespace cmd {

ProgramKind program_kind(const std::string& host_path) { return host::program_kind(host_path); }

int run_host_program(const std::string& host_path, const std::string& shown_name,
                     const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(shown_name.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  // Like any shell, the interpreter lets an interrupt key reach the child
  // alone while it waits.
  return host::run_and_wait(host_path.c_str(), argv.data());
}

}  // namespace cmd
