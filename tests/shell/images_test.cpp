// The stored screen images, unpacked here from their run format and compared
// cell by cell with the pictures they stand for.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "menu/images.h"
#include "tests/shell/expected.h"

namespace {

using shell_test::HelpLine;
using shell_test::HelpTextAttr;
using shell_test::kHelpLines;

// An 80 by 25 text screen, addressed with rows and columns counted from 1. drawn is kept apart
// from cells because a cell value alone cannot tell an untouched cell from one an image wrote as
// zero.
struct Picture {
  std::array<uint16_t, 2000> cells{};  // character low, attribute high
  std::array<bool, 2000> drawn{};
  // Row 2, column 4 is index 1 * 80 + 3 = 83. Nothing checks the range, so callers must stay
  // within rows 1 to 25 and columns 1 to 80.
  uint8_t ch(int row, int col) const { return cells[(row - 1) * 80 + col - 1] & 0xFF; }
  uint8_t attr(int row, int col) const { return cells[(row - 1) * 80 + col - 1] >> 8; }
  bool covered(int row, int col) const { return drawn[(row - 1) * 80 + col - 1]; }
  std::string text(int row, int col, int n) const {
    std::string s;
    for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(ch(row, col + i)));
    return s;
  }
};

// Count byte (bit 7 repeat, bits 0-6 cells), little-endian byte offset, cells; 0 ends.
Picture Unpack(const uint8_t* image) {
  Picture p;
  // EXPECT only records a failure and goes on, so the break below is what ends the walk when the
  // end byte is missing.
  for (std::size_t runs = 0; *image != 0; ++runs) {
    EXPECT_LT(runs, 2000u) << "no end byte";
    if (runs >= 2000) break;
    int n = *image & 0x7F;
    bool repeat = *image & 0x80;
    // A count byte of 0x80 is not the end byte, yet gives a run of no cells; it is reported here.
    EXPECT_GT(n, 0);
    int offset = image[1] | (image[2] << 8);
    EXPECT_EQ(offset % 2, 0);
    image += 3;
    // Offsets count bytes at two per cell: offset 166 is cell 83, which is row 2, column 4.
    int cell = offset / 2;
    for (int i = 0; i < n; ++i, ++cell) {
      // A repeat run holds one cell that is read n times; otherwise each cell has its own two
      // bytes.
      const uint8_t* c = repeat ? image : image + 2 * i;
      EXPECT_LT(cell, 2000);
      if (cell >= 2000) break;
      p.cells[cell] = static_cast<uint16_t>(c[0] | (c[1] << 8));
      p.drawn[cell] = true;
    }
    // Steps by the run's stored size even if the loop above stopped early, so the next count byte
    // is still found: after the 3 header bytes, 0x85 takes 2 bytes and 0x05 takes 10.
    image += repeat ? 2 : 2 * n;
  }
  return p;
}

TEST(ShellImages, MenuBackgroundCoversRows1To24AndNotRow25) {
  for (bool mono : {false, true}) {
    Picture p = Unpack(menu::MenuBackgroundImage(mono));
    for (int row = 1; row <= 25; ++row)
      for (int col = 1; col <= 80; ++col) EXPECT_EQ(p.covered(row, col), row <= 24) << row << "," << col;
    // A few cells of each kind; the whole table is checked on the live screen.
    EXPECT_EQ(p.ch(1, 1), 0xB0);
    EXPECT_EQ(p.ch(2, 4), 0xC9);
    EXPECT_EQ(p.ch(6, 77), 0xBC);
    EXPECT_EQ(p.ch(9, 4), 0xC3);
    EXPECT_EQ(p.text(22, 6, 2), "M.");
    EXPECT_EQ(p.text(10, 42, 2), "N.");
    EXPECT_EQ(p.ch(23, 77), 0xD9);
    EXPECT_EQ(p.attr(3, 21), mono ? 0x0F : 0x78);
    EXPECT_EQ(p.attr(3, 20), mono ? 0x0F : 0x70);
    EXPECT_EQ(p.attr(8, 14), mono ? 0x0F : 0x0C);
    EXPECT_EQ(p.attr(15, 5), mono ? 0x0F : 0x0E);
    EXPECT_EQ(p.attr(15, 6), mono ? 0x0F : 0x0C);
    if (mono) {
      for (int row = 1; row <= 24; ++row)
        for (int col = 1; col <= 80; ++col) EXPECT_EQ(p.attr(row, col), 0x0F);
    }
  }
  // The attributes differ between the two schemes, so only the characters are compared.
  Picture colour = Unpack(menu::MenuBackgroundImage(false)), mono = Unpack(menu::MenuBackgroundImage(true));
  for (int row = 1; row <= 24; ++row)
    for (int col = 1; col <= 80; ++col) EXPECT_EQ(colour.ch(row, col), mono.ch(row, col)) << "same characters";
}

TEST(ShellImages, HelpBox) {
  Picture p = Unpack(menu::HelpBoxImage());
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col)
      EXPECT_EQ(p.covered(row, col), row >= 4 && row <= 24 && col >= 18 && col <= 64) << row << "," << col;
  EXPECT_EQ(p.ch(4, 18), 0xDA);
  EXPECT_EQ(p.ch(4, 40), 0xC4);
  EXPECT_EQ(p.ch(4, 64), 0xBF);
  EXPECT_EQ(p.ch(12, 18), 0xB3);
  EXPECT_EQ(p.ch(12, 64), 0xB3);
  EXPECT_EQ(p.ch(24, 18), 0xC0);
  EXPECT_EQ(p.ch(24, 64), 0xD9);
  EXPECT_EQ(p.attr(4, 18), 0x03);
  EXPECT_EQ(p.attr(24, 40), 0x03);

  // The blank required on each side of a line catches stored text that runs on past the expected
  // words.
  for (const HelpLine& l : kHelpLines) {
    EXPECT_EQ(p.text(l.row, l.col, l.text.size()), l.text) << "row " << l.row;
    EXPECT_EQ(p.text(l.row, l.col - 1, 1), " ");
    EXPECT_EQ(p.text(l.row, l.col + l.text.size(), 1), " ");
    for (std::size_t i = 0; i < l.text.size(); ++i)
      EXPECT_EQ(p.attr(l.row, l.col + i), HelpTextAttr(l, i)) << "row " << l.row << " '" << l.text[i] << "'";
  }
  // The high four bits of an attribute hold the background colour and the blink bit, so zero also
  // rules out blinking.
  for (int row = 5; row <= 23; ++row)
    for (int col = 19; col <= 63; ++col) EXPECT_EQ(p.attr(row, col) & 0xF0, 0) << "black background inside";
}

TEST(ShellImages, SaverBox) {
  Picture p = Unpack(menu::SaverBoxImage());
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col)
      EXPECT_EQ(p.covered(row, col), row >= 6 && row <= 12 && col >= 3 && col <= 23) << row << "," << col;
  EXPECT_EQ(p.ch(6, 3), 0xDA);
  EXPECT_EQ(p.ch(6, 23), 0xBF);
  EXPECT_EQ(p.ch(12, 3), 0xC0);
  EXPECT_EQ(p.ch(12, 23), 0xD9);
  EXPECT_EQ(p.ch(9, 3), 0xB3);
  EXPECT_EQ(p.attr(6, 10), 0x0E);
  EXPECT_EQ(p.text(7, 5, 17), "Screen blanked to");
  EXPECT_EQ(p.text(8, 6, 15), "prevent burn-in");
  EXPECT_EQ(p.text(10, 7, 13), "Press any key");
  EXPECT_EQ(p.text(11, 5, 17), "to return to menu");
  EXPECT_EQ(p.attr(7, 5), 0x0B);
  EXPECT_EQ(p.attr(11, 21), 0x0B);
  // Character 4 stands in every third column from 7 to 19, with blanks between; the attribute is
  // pinned to 0x0E only where a diamond is.
  for (int col = 4; col <= 22; ++col) {
    bool diamond = col == 7 || col == 10 || col == 13 || col == 16 || col == 19;
    EXPECT_EQ(p.ch(9, col), diamond ? 4 : ' ') << col;
    if (diamond) {
      EXPECT_EQ(p.attr(9, col), 0x0E);
    }
  }
  for (int row = 7; row <= 11; ++row)
    for (int col = 4; col <= 22; ++col) EXPECT_EQ(p.attr(row, col) & 0xF0, 0) << "black background inside";
}

}  // namespace
