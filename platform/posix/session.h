// The terminal session of the program: set up on first use of the screen,
// keyboard or mouse (never for a program that uses none of them), given back
// at the end. A missing or unknown terminal ends the program with a message
// on stderr and exit code 1.
#pragma once

#include <string_view>

namespace posix {

void set_program_name(const char* argv0);  // the name that opens the session's error messages
void report(std::string_view text);        // "name: text" as one line on standard error

namespace session {

bool started();
void ensure();                     // starts the session when it has not started yet
void finish();                     // shows the last picture and gives the terminal back (at the end of the program)
int input_fd();
bool mouse_capable();              // the terminal can report mouse buttons
void set_mouse_reporting(bool on);
void follow_terminal();            // acts on a resize or a continue after a stop: new size, full repaint
void bell();                       // rings the terminal bell (also before the session starts, when stdout is a terminal)

}  // namespace session
}  // namespace posix
