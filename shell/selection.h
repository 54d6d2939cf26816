// The selection loop of the menu screen.
#pragma once

namespace shell {

// Polls keyboard and mouse and acts on them until the user exits (returns,
// with the home drive and directory selected) or an entry is launched or the
// configuration program handed over (the program ends inside).
void RunSelection();

}  // namespace shell
