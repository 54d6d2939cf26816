// The help box over the menu screen.
#pragma once

namespace shell {

void ShowHelp();  // the help box until a key; the screen restored exactly

}  // namespace shell
