// The launcher script TAVLOOP.TAB: the launcher cycle written as command
// lines, one step per line, for the administrator to read.
#pragma once

#include <string_view>

#include "core/text.h"

namespace setup {

constexpr int kScriptLines = 33;

// Line n (1 to 33) of the script with the two header lines as typed; line 17
// starts the shell with them. The text has no line end.
void script_line(int n, std::string_view header1, std::string_view header2, core::Text& line);

}  // namespace setup
