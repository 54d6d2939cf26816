// Host programs started by the command interpreter and waited for.
#pragma once

#include <string>
#include <vector>

namespace cmd {

enum class ProgramKind {
  Host,     // an executable this host can start (ELF or "#!" script with an execute bit)
  Dos,      // a DOS program (MZ header, or a .COM that is no host executable)
  Foreign,  // anything else: no execute bit, or contents the host cannot start
};

ProgramKind program_kind(const std::string& host_path);  // looks at the file's first bytes and mode

// Starts the host executable with these arguments (no shell in between: the
// words reach the program exactly as given) and waits for it. The result is
// its exit code, 128 + the signal that ended it, or -1 when it could not start.
int run_host_program(const std::string& host_path, const std::string& shown_name,
                     const std::vector<std::string>& args);

}  // namespace cmd
