// The menu that every shell benchmark shows: all 26 slots in use, every
// field written at its full width, so that loading and drawing it is the
// heaviest case a menu file can give.
#pragma once

#include "menu/menufile.h"

namespace bench_shell {

menu::MenuTable FullMenu();  // 26 program entries on a top menu (parent "None")

}  // namespace bench_shell
