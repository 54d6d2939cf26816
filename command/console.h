// What the command interpreter shows and reads: standard output with DOS
// line ends, and the one-key wait of "pause".
#pragma once

#include <string_view>

namespace cmd {

void write_out(std::string_view text);   // the bytes as they are, all of them
void write_line(std::string_view text);  // the text, then CR LF
void clear_screen();                     // ANSI clear and cursor home
// Waits for one key without echo: one keystroke from a terminal (the rest of
// an escape sequence is swallowed so the next program does not see stray
// letters), else one byte of standard input; the end of input counts as a key.
void wait_for_key();

}  // namespace cmd
