// How a PC attribute byte looks on a terminal: ANSI colour numbers and the
// text attributes that stand in for what the terminal cannot show.
#pragma once

#include <cstdint>

namespace posix {

struct CellStyle {
  int fg = 7;              // ANSI colour number (0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white; 8-15 bright)
  int bg = 0;              // ANSI colour number 0 to 7; -1 none (monochrome)
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool underline = false;
  bool invisible = false;  // the character is not shown (monochrome black on black)

  bool operator==(const CellStyle&) const = default;
};

int ansi_colour(int pc_colour);                          // PC colour 0 to 15 in the ANSI order (1 blue is 4, 4 red is 1, 6 brown is 3)
CellStyle colour_style(uint8_t attr, int colours);       // on a terminal of that many colours (fewer than 16: bright as bold)
CellStyle mono_style(uint8_t attr);                      // on a terminal without colour, as a monochrome display shows it (anything on light grey in reverse video)

}  // namespace posix
