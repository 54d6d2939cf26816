// The terminal picture of the 80 x 25 video memory: what was last sent is
// remembered cell by cell, and each show sends only the cells that differ,
// then puts the terminal cursor where the program's cursor is.
//
// The picture stands at the terminal's top-left corner. A terminal of
// exactly 24 rows shows it without its top row (screen row 2 on the first
// row); a larger one has the rest blanked when the program first draws.
//
// The memory starts as cells that the program has not written (character 0
// in attribute 7); the terminal's picture under them is left as it stands,
// so what the previous program left stays until this one draws over it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/pc.h"

namespace posix::display {

constexpr int kFewestRows = pc::kRows - 1;    // 24: the screen without its top row

bool fits(int rows, int cols);                // a terminal of this size shows the picture
std::string size_notice(int rows, int cols);  // "needs a terminal of at least 80 x 24; this one is ..."
uint8_t* memory();                            // the 4,000 bytes of page 0
// The terminal is set up; colours 0 for monochrome; reader: shades and
// frame lines are drawn as blanks (the cells in memory stay as written).
void begin(int out_fd, bool utf8, int colours, int rows, int cols, bool reader);
void show();                                  // sends the changed cells and the cursor (nothing before begin)
void resize(int rows, int cols);              // the terminal has this size now: repaints it all, or shows the size notice
void repaint();                               // clears the terminal and sends every cell again
void place_cursor(int row, int col);          // rows and columns from 1
void cursor_at(int& row, int& col);
void shape_cursor(bool visible, int first_line, int last_line);
std::string give_back_bytes(bool at_program_cursor = false);  // attributes reset, autowrap on, cursor shown below the picture (or where the program put it)
std::string take_bytes();                     // autowrap off, so that the last cell never scrolls; the line-drawing set ready
int first_row();                              // the screen row the terminal's first row shows
void send(const std::string& bytes);          // writes bytes to the terminal, all of them

}  // namespace posix::display
