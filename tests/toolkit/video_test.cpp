// Screen primitives: text writes, attributes, rectangles, whole screens, images.
#include <vector>

#include "fixture.h"
#include "toolkit/screen.h"
#include "toolkit/video.h"

namespace {

using toolkit_test::Machine;
using ToolkitVideo = Machine;

// Draws with the tk screen primitives and reads the result back from the headless screen. chars,
// ch and attr look at chosen places, while cells copies the whole screen, so a test can show that
// nothing outside the target changed. pattern_screen first gives the cells varied contents where a
// blank screen would hide damage. Rows and columns count from 1, and a cell's character lies at
// ((row - 1) * 80 + col - 1) * 2 in a cells string, followed by its attribute.
struct AttrCase {
  int16_t foreground, background;
  uint8_t attr;
};

TEST_F(ToolkitVideo, MakeAttrCombinesColoursAndBlink) {
  // The foreground's low four bits and the background shifted up by four make the byte, and a
  // foreground of 16 and up sets the top bit. For 31 on 1: 0x0F, 0x10 and 0x80 give 0x9F.
  const AttrCase cases[] = {
      {4, 7, 0x74}, {14, 0, 0x0E}, {0, 7, 0x70}, {31, 1, 0x9F}, {15, 4, 0x4F}, {3, 7, 0x73},
      {16, 0, 0x80},  // blinking black
      {7, 9, 0x97},   // a background of 8 and up also blinks
  };
  for (const AttrCase& c : cases) {
    uint8_t attr = 0;
    tk::MakeAttr(c.foreground, c.background, attr);
    EXPECT_EQ(attr, c.attr) << c.foreground << "," << c.background;
  }
}

TEST_F(ToolkitVideo, PutTextWrapsAtColumn80) {
  // Columns 75 to 80 take A to F, so G to J go on at column 1 of row 2. The closing 0 and 1 are
  // page 0 and no retrace wait.
  tk::PutText("ABCDEFGHIJ", 1, 75, 0x1E, 0, 1);
  EXPECT_EQ(chars(1, 75, 6), "ABCDEF");
  EXPECT_EQ(chars(2, 1, 5), "GHIJ ");
  for (int col = 75; col <= 80; ++col) EXPECT_EQ(attr(1, col), 0x1E);
  for (int col = 1; col <= 4; ++col) EXPECT_EQ(attr(2, col), 0x1E);
  // 0x07 is the colour of a cell not written since the reset.
  EXPECT_EQ(attr(2, 5), 0x07);
  EXPECT_EQ(chars(1, 1, 74), std::string(74, ' '));
}

TEST_F(ToolkitVideo, PutTextStopsAtTheLastCell) {
  pattern_screen();
  std::string before = cells();
  tk::PutText("XYZ", 25, 79, 0x70, 0, 1);
  EXPECT_EQ(ch(25, 79), 'X');
  EXPECT_EQ(ch(25, 80), 'Y');
  std::string after = cells();
  // Covers the 1998 cells before (25, 79), two bytes each: the Z that does not fit must not
  // reappear at the top of the screen.
  EXPECT_EQ(after.substr(0, 2 * (24 * 80 + 78)), before.substr(0, 2 * (24 * 80 + 78)));
}

TEST_F(ToolkitVideo, EmptyAndBlankWritesChangeNothing) {
  pattern_screen();
  std::string before = cells();
  tk::PutText("", 5, 5, 0x4F, 0, 1);
  tk::PutTextOver("", 5, 5, 0x4F, 0, 0);
  // Blanks are transparent here, so a text of nothing else may not even change the colour.
  tk::PutTextOver("        ", 5, 5, 0x4F, 0, 1);
  EXPECT_EQ(cells(), before);
}

TEST_F(ToolkitVideo, PutTextOverSkipsTheCellsUnderBlanks) {
  tk::PutText("abcdef", 3, 10, 0x17, 0, 1);
  // The two blanks fall on columns 11 and 12, where b and c must keep both character and colour.
  tk::PutTextOver("X  Y", 3, 10, 0x4E, 0, 1);
  EXPECT_EQ(chars(3, 10, 6), "XbcYef");
  EXPECT_EQ(attr(3, 10), 0x4E);
  EXPECT_EQ(attr(3, 11), 0x17);
  EXPECT_EQ(attr(3, 12), 0x17);
  EXPECT_EQ(attr(3, 13), 0x4E);
}

TEST_F(ToolkitVideo, FillAttrKeepsCharacters) {
  pattern_screen();
  std::string before = cells();
  // The corners come as top, left, bottom, right: rows 3 to 4, columns 5 to 7.
  tk::FillAttr(3, 5, 4, 7, 0x08, 0, 1);
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col) {
      int i = ((row - 1) * 80 + col - 1) * 2;
      bool inside = row >= 3 && row <= 4 && col >= 5 && col <= 7;
      EXPECT_EQ(ch(row, col), static_cast<uint8_t>(before[i]));
      EXPECT_EQ(attr(row, col), inside ? 0x08 : static_cast<uint8_t>(before[i + 1])) << row << "," << col;
    }
}

TEST_F(ToolkitVideo, ScrollRectWithZeroLinesBlanksInTheTopLeftColour) {
  tk::PutText(std::string(80, 'w'), 25, 1, 0x1F, 0, 1);
  tk::PutText("Q", 25, 2, 0x4E, 0, 1);
  // Zero lines clears the whole rectangle instead of moving nothing, and CLEARLIN depends on that.
  // The colour comes from the Q at (25, 2), and columns 1 and 80 lie outside.
  tk::ScrollRect(25, 2, 25, 79, 0);
  EXPECT_EQ(chars(25, 2, 78), std::string(78, ' '));
  for (int col = 2; col <= 79; ++col) EXPECT_EQ(attr(25, col), 0x4E) << col;
  EXPECT_EQ(ch(25, 1), 'w');
  EXPECT_EQ(ch(25, 80), 'w');
  EXPECT_EQ(attr(25, 1), 0x1F);
  EXPECT_EQ(attr(25, 80), 0x1F);
  int row, col;
  bool visible;
  // The call also leaves the cursor at the top-left corner of the rectangle.
  headless::cursor(row, col, visible);
  EXPECT_EQ(row, 25);
  EXPECT_EQ(col, 2);
}

TEST_F(ToolkitVideo, ScrollRectMovesRowsUpAndClearsWhenTooFar) {
  struct Case {
    int16_t lines;
    const char* rows[3];
  };
  // With 2 lines, row 12 moves to row 10 and rows 11 and 12 become blank.
  const Case cases[] = {
      {1, {"bbb", "ccc", "   "}},
      {2, {"ccc", "   ", "   "}},
      {3, {"   ", "   ", "   "}},   // as many lines as the rectangle is high
      {9, {"   ", "   ", "   "}},
      {-1, {"   ", "   ", "   "}},  // an unsigned count beyond the height
  };
  for (const Case& c : cases) {
    headless::reset();
    // Only row 10 is in 0x2A. When one line scrolls, the 0x17 of row 11 moves over it, so the
    // colour for the freed row must be read before the rows move.
    tk::PutText("aaaa", 10, 5, 0x2A, 0, 1);
    tk::PutText("bbbb", 11, 5, 0x17, 0, 1);
    tk::PutText("cccc", 12, 5, 0x17, 0, 1);
    // The rectangle ends at column 7; the fourth letter of each row, in column 8, must stay.
    tk::ScrollRect(10, 5, 12, 7, c.lines);
    for (int r = 0; r < 3; ++r) {
      EXPECT_EQ(chars(10 + r, 5, 3), c.rows[r]) << "lines " << c.lines << " row " << r;
      EXPECT_EQ(ch(10 + r, 8), "abc"[r]) << "column outside the rectangle";
    }
    EXPECT_EQ(attr(12, 5), 0x2A) << "freed rows take the attribute of the top-left cell";
  }
}

TEST_F(ToolkitVideo, SaveRectTakesRowsByColumnsAndRestoresElsewhere) {
  pattern_screen();
  // 7 rows of 21 columns are 147 cells of two bytes. The two bytes of 0xEE behind them show a
  // write past the end.
  std::vector<uint8_t> buffer(147 * 2 + 2, 0xEE);
  tk::SaveRect(buffer.data(), 6, 3, 12, 23, 0, 1);
  EXPECT_EQ(buffer[294], 0xEE);
  EXPECT_EQ(buffer[295], 0xEE);
  // The first cell is (6, 3), the 22nd starts the second row at (7, 3).
  EXPECT_EQ(buffer[0], ch(6, 3));
  EXPECT_EQ(buffer[1], attr(6, 3));
  EXPECT_EQ(buffer[21 * 2], ch(7, 3));
  // Cell 146 is the last one, and its attribute is the last byte the save may write.
  EXPECT_EQ(buffer[146 * 2 + 1], attr(12, 23));

  std::string before = cells();
  // The target has the same 7 by 21 shape as the source, so the cells fall in the same order.
  tk::RestoreRect(buffer.data(), 1, 59, 7, 79, 0, 1);
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 21; ++c) {
      EXPECT_EQ(ch(1 + r, 59 + c), ch(6 + r, 3 + c));
      EXPECT_EQ(attr(1 + r, 59 + c), attr(6 + r, 3 + c));
    }
  std::string after = cells();
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col) {
      // The restored rectangle was checked above; the rest of the screen must be as before.
      if (row <= 7 && col >= 59 && col <= 79) continue;
      int i = ((row - 1) * 80 + col - 1) * 2;
      EXPECT_EQ(after.substr(i, 2), before.substr(i, 2)) << row << "," << col;
    }
}

TEST_F(ToolkitVideo, WholeScreenSaveAndRestoreIsExact) {
  pattern_screen();
  std::string before = cells();
  tk::ScreenBuffer buffer;
  // The 80 x 25 cells take indexes 0 to 1999, so this marker must outlive the save.
  buffer[2000] = 0xBEEF;
  tk::SCRSAVE(buffer, 0, 1);
  EXPECT_EQ(buffer[2000], 0xBEEF) << "index 2000 is spare";
  EXPECT_EQ(buffer[0], ch(1, 1) | (attr(1, 1) << 8)) << "character low, attribute high";
  tk::ClearDisplay();
  tk::PutText("drawn over", 12, 30, 0x4F, 0, 1);
  tk::SCRREST(buffer, 0, 1);
  EXPECT_EQ(cells(), before);

  // A second round trip with nothing put into the buffer by hand, so the restore may not depend on
  // the spare index.
  tk::ScreenBuffer pair;
  tk::SCRSAVE(pair, 0, 1);
  tk::ClearDisplay();
  tk::SCRREST(pair, 0, 1);
  EXPECT_EQ(cells(), before);
}

TEST_F(ToolkitVideo, RepeatedImageRunPaintsShadeAcrossRowOne) {
  // The top bit of 0xCF marks a repeated cell and the other bits, 0x4F, give 79 of them. Offset 0
  // follows, low byte first, then the one character and attribute to repeat, and a 0 ends the
  // image.
  const uint8_t image[] = {0xCF, 0x00, 0x00, 0xB0, 0x03, 0x00};
  // Marks the cell just after the run, which must stay.
  tk::PutText("Z", 1, 80, 0x70, 0, 1);
  tk::ShowImage(image);
  for (int col = 1; col <= 79; ++col) {
    EXPECT_EQ(ch(1, col), 0xB0) << col;
    EXPECT_EQ(attr(1, col), 0x03) << col;
  }
  EXPECT_EQ(ch(1, 80), 'Z');
  EXPECT_EQ(attr(1, 80), 0x70);
  EXPECT_EQ(ch(2, 1), ' ');
}

TEST_F(ToolkitVideo, ImageRunsCrossRowsComeInAnyOrderAndStopAtZero) {
  // Cells (2, 79), (2, 80), (3, 1); then one cell at (1, 1); then the end,
  // and a run after the end that must not be drawn.
  const uint16_t at_2_79 = ((2 - 1) * 80 + 78) * 2;
  // A run without the top bit holds a count, a byte offset with its low byte first, and a
  // character and attribute for each cell. The offset of (2, 79) is 158 * 2 = 316, stored as 0x3C,
  // 0x01. The run behind the 0 aims at offset 2, which is cell (1, 2).
  const uint8_t image[] = {3,    uint8_t(at_2_79), uint8_t(at_2_79 >> 8), 'a', 0x11, 'b', 0x22, 'c', 0x33,
                           1,    0x00,             0x00,                  'd', 0x44, 0,   1,    0x02, 0x00,
                           'e',  0x55};
  tk::ShowImage(image);
  EXPECT_EQ(ch(2, 79), 'a');
  EXPECT_EQ(attr(2, 80), 0x22);
  EXPECT_EQ(ch(3, 1), 'c');
  EXPECT_EQ(attr(3, 1), 0x33);
  EXPECT_EQ(ch(1, 1), 'd');
  EXPECT_EQ(ch(1, 2), ' ') << "a run after the end byte";
}

TEST_F(ToolkitVideo, ClearDisplayPlaceCursorAndCellChar) {
  pattern_screen();
  tk::ClearDisplay();
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(headless::row_text(row), std::string(80, ' '));
  // Clearing also resets the colour to 0x07 and, as checked next, puts the cursor at (1, 1).
  EXPECT_EQ(attr(13, 40), 0x07);
  int row, col;
  bool visible;
  headless::cursor(row, col, visible);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(col, 1);

  // The third argument shows or hides the cursor; a hidden one still moves to the new place.
  tk::PlaceCursor(7, 33, 0, 6, 7);
  headless::cursor(row, col, visible);
  EXPECT_EQ(row, 7);
  EXPECT_EQ(col, 33);
  EXPECT_FALSE(visible);
  tk::PlaceCursor(8, 2, 1, 6, 7);
  headless::cursor(row, col, visible);
  EXPECT_TRUE(visible);

  // A code above 127 must read back as 201 and not as a negative number. Column 80 is the last of
  // its row, and its neighbour at 79 must stay blank.
  tk::PutText("\xC9", 9, 80, 0x1F, 0, 1);
  EXPECT_EQ(tk::CellChar(9, 80), 0xC9);
  EXPECT_EQ(tk::CellChar(9, 79), ' ');
}

}  // namespace
