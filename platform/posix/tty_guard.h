// Gives the terminal back on every way out: normal exit, every signal whose
// default action ends the process (the signal then takes its usual course),
// and Ctrl-Z (put back while stopped, taken again with a full repaint on
// continuing). A file size limit (SIGXFSZ) and a closed pipe (SIGPIPE) end
// nothing: the write that meets them fails with a status instead.
//
// Everything a signal handler does here is async-signal-safe: it writes
// prepared bytes with write(2) and sets the saved terminal modes with
// tcsetattr.
#pragma once

#include <csignal>
#include <string_view>
#include <termios.h>

namespace posix::guard {

void arm(int in_fd, int out_fd, const termios& saved, const termios& program);  // installs the handlers; the terminal is the program's from now on
void set_give_back_bytes(std::string_view bytes);  // what puts the terminal's screen state back (reset attributes, cursor, mouse, wrap)
void set_take_bytes(std::string_view bytes);       // what sets it up for the program again after a stop
void give_back();                                   // restores modes and screen state once; safe inside a signal handler
void release();                                     // gives back for good, at the program's end
bool take_repaint_request();                        // a resize or a continue since the last call asks for a full repaint

}  // namespace posix::guard
