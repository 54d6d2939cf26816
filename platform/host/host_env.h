// The process side of pc.h on the host: environment, date and command tail.
#pragma once

#include <string>
#include <vector>

namespace host {

// Keeps the program's arguments for pc::command_tail: the tail is each
// argument after argv[0] with one blank in front, so `prog /A /B` gives
// " /A /B" and the single argument " /x  y" gives "  /x  y". Like the DOS
// command line it holds at most 127 bytes; the rest is cut.
void set_arguments(int argc, char** argv);

// The arguments after argv[0], each whole, for host programs that take
// options a DOS command tail cannot keep apart.
const std::vector<std::string>& arguments();

}  // namespace host
