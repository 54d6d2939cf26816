/*
 * Works out by rule the character and attribute of a background cell, which cells the shell writes
 * over, and the colour of each help character, so that a test can check a captured screen cell by
 * cell.
 */
#include "tests/shell/expected.h"

namespace shell_test {

// Rows and columns count from 1. The outer rows and columns are taken first, so the later branches
// see just columns 4 to 77.
Cell Background(int row, int col, bool mono) {
  Cell c{0xB0, 0x03};
  auto in = [&](int c1, int c2) { return col >= c1 && col <= c2; };
  if (row == 1 || row == 24 || in(1, 3) || in(78, 80)) {
    c = {0xB0, 0x03};
  } else if (row == 2 || row == 6) {
    c = {static_cast<uint8_t>(col == 4 ? (row == 2 ? 0xC9 : 0xC8) : col == 77 ? (row == 2 ? 0xBB : 0xBC) : 0xCD), 0x70};
  } else if (row >= 3 && row <= 5) {
    c = {static_cast<uint8_t>(col == 4 || col == 77 ? 0xBA : ' '), 0x70};
    if ((row == 3 && in(21, 60)) || (row == 4 && in(28, 53))) c.attr = 0x78;
  } else if (row == 7 || row == 9 || row == 23) {
    uint8_t left = row == 7 ? 0xDA : row == 9 ? 0xC3 : 0xC0;
    uint8_t right = row == 7 ? 0xBF : row == 9 ? 0xB4 : 0xD9;
    c = {static_cast<uint8_t>(col == 4 ? left : col == 77 ? right : 0xC4), 0x0E};
  } else if (row == 8) {
    c = {static_cast<uint8_t>(col == 4 || col == 77 ? 0xB3 : ' '), 0x0E};
    if (col == 14 || in(32, 47)) c.attr = 0x0C;
  } else {  // rows 10 to 22
    c = {static_cast<uint8_t>(col == 4 || col == 77 ? 0xB3 : ' '), 0x0E};
    if (in(6, 75)) c.attr = 0x0C;
    // Row 10 gives A and N, row 22 gives M and Z.
    if (col == 6) c.ch = static_cast<uint8_t>('A' + row - 10);
    if (col == 42) c.ch = static_cast<uint8_t>('N' + row - 10);
    if (col == 7 || col == 43) c.ch = '.';
  }
  // Comes last, to replace whichever colour was chosen above.
  if (mono) c.attr = 0x0F;
  return c;
}

bool WrittenOverBackground(int row, int col) {
  return (row == kClockRow && (col == 1 || (col >= kClockCol && col < kClockCol + kClockCells))) ||
         (row >= 3 && row <= 5 && col >= 5 && col <= 76) || (row == 8 && col >= 5 && col <= 76) ||
         (row >= 10 && row <= 22 && ((col >= 9 && col <= 38) || (col >= 45 && col <= 74)));
}

uint8_t HelpTextAttr(const HelpLine& line, std::size_t i) {
  if (line.heading) return 0x03;
  for (std::string_view word : {"ENTER", "ESCAPE", "ALT-C"}) {
    const std::size_t at = line.text.find(word);
    // find gives the word's first place: in "Press ESCAPE or click" that is 6, so i from 6 to 11
    // gets 0x03.
    if (at != std::string_view::npos && i >= at && i < at + word.size()) return 0x03;
  }
  return 0x0E;
}

}  // namespace shell_test
