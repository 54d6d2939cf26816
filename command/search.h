// Finding the program a command names, by the launcher's rules: DOS path
// rules through the DOS namespace, .COM, .EXE and .BAT in that order (the
// name's own extension replaced), then the name as it stands as a host
// executable; a name without "\" or "/" (and without a drive) is then
// looked for the same way in each folder of the host PATH.
#pragma once

#include <string>
#include <string_view>

namespace cmd {

struct FoundProgram {
  enum Kind { None, Batch, Program } kind = None;
  std::string host_path;  // where the file is on the host
};

FoundProgram find_program(std::string_view name);
std::string_view name_stem(std::string_view name);  // the name without an extension of up to three characters in its last component

}  // namespace cmd
