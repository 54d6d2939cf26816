// The headless screen: a fresh machine, cells, rows and the BIOS scroll.
#include <gtest/gtest.h>

#include "platform/headless/headless.h"

namespace {

// The screen outlives a single test, so the reset keeps one test's cells and cursor from reaching
// the next.
class PlatformHeadlessScreen : public ::testing::Test {
 protected:
  void SetUp() override { headless::reset(); }

  // Writes character ch in attribute attr at (row, col) straight into video memory.
  static void put(int row, int col, uint8_t ch, uint8_t attr) {
    // Rows and columns count from 1 and each cell takes two bytes: row 2, column 5 starts at (80 +
    // 4) * 2 = 168.
    uint8_t* cell = pc::video_memory() + ((row - 1) * pc::kCols + (col - 1)) * 2;
    cell[0] = ch;
    cell[1] = attr;
  }

  // Fills every row with its own letter ('A' on row 1) in attribute 0x1E.
  static void letter_rows() {
    for (int row = 1; row <= pc::kRows; ++row)
      for (int col = 1; col <= pc::kCols; ++col) put(row, col, static_cast<uint8_t>('A' + row - 1), 0x1E);
  }
};

// One cell is changed first, so the test fails if reset leaves the old screen in place.
TEST_F(PlatformHeadlessScreen, FreshMachineIsBlankInAttributeSeven) {
  put(10, 10, 'Z', 0x4F);
  headless::reset();
  for (int row = 1; row <= pc::kRows; ++row)
    for (int col = 1; col <= pc::kCols; ++col) {
      headless::Cell c = headless::cell(row, col);
      // ASSERT stops at the first wrong cell; EXPECT could report all 2,000.
      ASSERT_EQ(c.ch, ' ');
      ASSERT_EQ(c.attr, 0x07);
    }
  // The start values differ from the expected ones, so a cursor() that sets nothing is noticed.
  int row = 0, col = 0;
  bool visible = false;
  headless::cursor(row, col, visible);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(col, 1);
  EXPECT_TRUE(visible);
  EXPECT_EQ(pc::adapter(), pc::Adapter::Colour);
}

// The offsets are written out with 80 instead of using put, which pins the layout independently of
// the helper.
TEST_F(PlatformHeadlessScreen, CellsAreCharacterThenAttributeRowByRow) {
  uint8_t* video = pc::video_memory();
  video[((2 - 1) * 80 + (5 - 1)) * 2] = 0xB0;
  video[((2 - 1) * 80 + (5 - 1)) * 2 + 1] = 0x03;
  EXPECT_EQ(headless::cell(2, 5).ch, 0xB0);
  EXPECT_EQ(headless::cell(2, 5).attr, 0x03);
  EXPECT_EQ(headless::row_text(2)[4], '\xB0');
  EXPECT_EQ(headless::row_text(2).size(), 80u);
  std::string all = headless::dump();
  // Each of the 25 lines is 80 characters and a line end, so the second row starts at offset 81.
  EXPECT_EQ(all.size(), 25u * 81u);
  EXPECT_EQ(all.substr(81, 81), headless::row_text(2) + "\n");
}

// The place is read back through both the headless and the pc side, which must agree.
TEST_F(PlatformHeadlessScreen, CursorPlaceAndShape) {
  pc::cursor_place(24, 79);
  pc::cursor_shape(false, 6, 7);
  int row = 0, col = 0;
  bool visible = true;
  headless::cursor(row, col, visible);
  EXPECT_EQ(row, 24);
  EXPECT_EQ(col, 79);
  EXPECT_FALSE(visible);
  pc::cursor_position(row, col);
  EXPECT_EQ(row, 24);
  EXPECT_EQ(col, 79);
  headless::set_adapter(pc::Adapter::Mono);
  EXPECT_EQ(pc::adapter(), pc::Adapter::Mono);
}

// Zero lines means clear the whole rectangle, not leave it as it is. Columns 1 and 80 and row 24
// lie just outside and must keep their letters.
TEST_F(PlatformHeadlessScreen, ScrollWithLinesZeroBlanksOnlyTheRectangle) {
  letter_rows();
  pc::bios_scroll_up(25, 2, 25, 79, 0, 0x4F);
  EXPECT_EQ(headless::cell(25, 1).ch, 'Y');
  EXPECT_EQ(headless::cell(25, 1).attr, 0x1E);
  EXPECT_EQ(headless::cell(25, 80).ch, 'Y');
  for (int col = 2; col <= 79; ++col) {
    EXPECT_EQ(headless::cell(25, col).ch, ' ');
    EXPECT_EQ(headless::cell(25, col).attr, 0x4F);
  }
  EXPECT_EQ(headless::cell(24, 2).ch, 'X');
}

// Rows 3 to 7 start as C to G. A scroll by 2 moves E, F and G to the top and frees two rows:
// "EFG..". Scrolling by the height of 5, by more than that or by 0 blanks all five.
TEST_F(PlatformHeadlessScreen, ScrollMovesRowsUpAndFreesTheBottomInFill) {
  struct Case {
    int lines;
    const char* column_10;  // rows 3 to 7 at column 10 after the scroll; '.' a blank in fill
  };
  for (Case c : {Case{1, "DEFG."}, Case{2, "EFG.."}, Case{4, "G...."}, Case{5, "....."}, Case{9, "....."},
                 Case{0, "....."}}) {
    SCOPED_TRACE(c.lines);
    // The scroll before this one changed the cells, so every case needs the letters afresh.
    letter_rows();
    pc::bios_scroll_up(3, 10, 7, 20, c.lines, 0x70);
    for (int i = 0; i < 5; ++i) {
      headless::Cell cell = headless::cell(3 + i, 10);
      if (c.column_10[i] == '.') {
        EXPECT_EQ(cell.ch, ' ') << "row " << 3 + i;
        EXPECT_EQ(cell.attr, 0x70) << "row " << 3 + i;
      } else {
        // A moved row brings its own attribute along; the fill attribute belongs to the freed rows
        // only.
        EXPECT_EQ(cell.ch, c.column_10[i]) << "row " << 3 + i;
        EXPECT_EQ(cell.attr, 0x1E) << "row " << 3 + i;
      }
    }
    // One cell beyond each edge, left, right, top and bottom, must be untouched.
    EXPECT_EQ(headless::cell(3, 9).ch, 'C');
    EXPECT_EQ(headless::cell(3, 21).ch, 'C');
    EXPECT_EQ(headless::cell(2, 10).ch, 'B');
    EXPECT_EQ(headless::cell(8, 10).ch, 'H');
  }
}

}  // namespace
