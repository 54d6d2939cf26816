// tavsetup without a terminal: the two header lines given on the command
// line, for scripts and packages.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace setup {

// The form "--line1 TEXT --line2 TEXT [/SRC]": true when the arguments hold
// --line1 or --line2, so that the installer asks nothing.
bool wants_lines_given(const std::vector<std::string>& args);

// Checks the lines as the fields do (at most 50 characters of codes 32 to
// 127, no "/"), writes TAVLOOP.TAB (with /SRC) and TAVLOOP.COM as the
// installer does for the same lines typed in, and says what it did. The exit
// code: 0 done, 1 a file could not be written, 2 the command line was not
// understood or a line was refused.
int run_with_lines_given(const std::vector<std::string>& args, std::span<const char* const> pieces);

}  // namespace setup
