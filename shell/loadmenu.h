// The menu loader: the current menu file into the menu table.
#pragma once

namespace shell {

// Reads the current menu file (trimmed; "MAIN.MNU" when empty or missing,
// the latter after a message on row 25) into the menu table and parent link.
void LoadMenu();

// LoadMenu for the menu an entry opens: an entry that names the top menu
// opens no sub-menu (NamesTopMenu) and counts as one whose file is missing.
void LoadSubMenu();

// The top menu could not be read: a hint, given once, names the file, where
// it was looked for and, when the host knows one, the reason beyond its not
// being there; the shell's exit code then tells it (pc::unfinished_exit_code).
void TellTopMenuUnread();

}  // namespace shell
