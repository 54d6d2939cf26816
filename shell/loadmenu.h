// The menu loader: the current menu file into the menu table.
#pragma once

namespace shell {

// Reads the current menu file (trimmed; "MAIN.MNU" when empty or missing,
// the latter after a message on row 25) into the menu table and parent link.
void LoadMenu();

// The top menu could not be read: a hint, given once, names the file, where
// it was looked for and, when the host knows one, the reason beyond its not
// being there; the shell's exit code then tells it (pc::unfinished_exit_code).
void TellTopMenuUnread();

}  // namespace shell
