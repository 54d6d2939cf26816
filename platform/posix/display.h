// The terminal picture of the 80 x 25 video memory: what was last sent is
// remembered cell by cell, and each show sends only the cells that differ,
// then puts the terminal cursor where the program's cursor is.
//
// The memory starts as cells that the program has not written (character 0
// in attribute 7); the terminal's picture under them is left as it stands,
// so what the previous program left stays until this one draws over it.
#pragma once

#include <cstdint>
#include <string>

namespace posix::display {

uint8_t* memory();                            // the 4,000 bytes of page 0
void begin(int out_fd, bool utf8, int colours, int rows, int cols);  // the terminal is set up; colours 0 for monochrome
void show();                                  // sends the changed cells and the cursor (nothing before begin)
void resize(int rows, int cols);              // the terminal has this size now: repaints it all, or shows the size notice
void repaint();                               // clears the terminal and sends every cell again
void place_cursor(int row, int col);          // rows and columns from 1
void cursor_at(int& row, int& col);
void shape_cursor(bool visible, int first_line, int last_line);
std::string give_back_bytes(bool at_program_cursor = false);  // attributes reset, autowrap on, cursor shown below the picture (or where the program put it)
std::string take_bytes();                     // autowrap off, so that the last cell never scrolls
void send(const std::string& bytes);          // writes bytes to the terminal, all of them

}  // namespace posix::display
