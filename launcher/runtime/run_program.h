// RunProgram and RunInterpreter: finding a program the DOS way and starting it.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/text.h"
#include "launcher/runtime/expand.h"
#include "launcher/runtime/services.h"

namespace launcher {

// What became of a run; the step list goes on after Ran and NotRun.
enum class RunOutcome : uint8_t {
  Ran,      // a child ran to its end
  NotRun,   // nothing of the name was found, or what was found could not be started
  Refused,  // the machine would not run what was found: the launcher ends
};

// The full DOS path of name: its drive (selected when the name gives one),
// the current directory of that drive unless the name begins with "\",
// "." and ".." worked out; "/" counts as "\". False when it does not fit.
bool full_path(Services& services, std::string_view name, core::Text& path);

// Where the extension of a full path starts: the "." among its last four
// characters and inside its last name, or the path's end when it has none.
std::size_t extension_place(std::string_view path);

// Runs the command interpreter named by COMSPEC with args (the argument
// characters, a closing CR left off). The last exit code stays as it was.
Started run_interpreter(Services& services, std::string_view args);

// Finds name as a .COM, .EXE or .BAT file (then, where the machine has them,
// as a program without extension), along PATH too when the name has no
// backslash, and runs it with the argument text args (the characters after
// the count byte, closing CR included) when the machine lets it run.
// Writes "Bad command or file name" when nothing is found.
RunOutcome run_program(Services& services, std::string_view name, std::string_view args, ExpandState& state);

}  // namespace launcher
