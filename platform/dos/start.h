// The life of a DOS program: what start-up changes, and the one way out
// that puts all of it back.
#pragma once

#include <cstdint>

namespace dos {

[[noreturn]] void end_program(uint8_t code);  // puts the machine back and ends with the exit code
void end_on_break();                          // ends the program (exit code 0) when Ctrl-Break was noted
void speaker_off();                           // silences the speaker and drops the sounding tone
[[noreturn]] void fatal_end();                // an internal error: machine back, message, exit code 255

}  // namespace dos
