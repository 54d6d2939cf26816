// WINDMAN: frame styles, titles, shadows, the opening from the centre.
#include <utility>
#include <vector>

#include "fixture.h"
#include "toolkit/video.h"
#include "toolkit/windman.h"

namespace {

using toolkit_test::Machine;
using ToolkitWindman = Machine;

// Interior rows 5 to 7, columns 10 to 20: the frame lies on rows 4 and 8,
// columns 9 and 21.
void draw(int16_t style, int16_t shadow = 0, std::string_view title = "", int16_t fg = 15, int16_t bg = 1,
          int16_t title_colour = 14) {
  // The frame lies one cell outside the interior passed here. The eighth argument, the opening
  // delay, is 0, so a single call leaves the finished window on the screen.
  tk::WINDMAN(5, 10, 7, 20, style, fg, bg, 0, shadow, title_colour, title, 0, 1);
}

// Character codes of the PC's line-drawing set, one for each corner and one for each edge. An edge
// needs just one code because it repeats the same character along its whole length.
struct StyleCase {
  int16_t style;
  uint8_t top_left, top, top_right, left, right, bottom_left, bottom, bottom_right;
};

TEST_F(ToolkitWindman, FrameStylesDrawTheirLineCharacters) {
  // Styles 1 to 5 each have their own set of characters. 0, 6 and -1 stand for every value outside
  // that range and must give a border of blanks, not leave the old cells showing.
  const StyleCase cases[] = {
      {1, 218, 196, 191, 179, 179, 192, 196, 217}, {2, 201, 205, 187, 186, 186, 200, 205, 188},
      {3, 214, 196, 183, 186, 186, 211, 196, 189}, {4, 213, 205, 184, 179, 179, 212, 205, 190},
      {5, 220, 220, 220, 221, 222, 223, 223, 223}, {0, ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '},
      {6, ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}, {-1, ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '},
  };
  for (const StyleCase& c : cases) {
    // Each style starts from a fresh screen full of x. A blank border is then visibly written,
    // since an untouched cell would still hold x.
    headless::reset();
    fill_screen('x', 0x07);
    draw(c.style);
    SCOPED_TRACE(c.style);
    EXPECT_EQ(ch(4, 9), c.top_left);
    EXPECT_EQ(ch(4, 21), c.top_right);
    EXPECT_EQ(ch(8, 9), c.bottom_left);
    EXPECT_EQ(ch(8, 21), c.bottom_right);
    // The corners sit in columns 9 and 21, so the edge characters run over the 20 - 10 + 1 = 11
    // interior columns between them.
    for (int col = 10; col <= 20; ++col) {
      EXPECT_EQ(ch(4, col), c.top);
      EXPECT_EQ(ch(8, col), c.bottom);
    }
    for (int row = 5; row <= 7; ++row) {
      EXPECT_EQ(ch(row, 9), c.left);
      EXPECT_EQ(ch(row, 21), c.right);
      EXPECT_EQ(chars(row, 10, 11), std::string(11, ' '));
    }
    // Frame and interior share one attribute, the background in the high four bits and the
    // foreground in the low four: 1 * 16 + 15 = 0x1F.
    for (int row = 4; row <= 8; ++row)
      for (int col = 9; col <= 21; ++col) EXPECT_EQ(attr(row, col), 0x1F) << row << "," << col;
    // Nothing outside the frame.
    EXPECT_EQ(ch(3, 9), 'x');
    EXPECT_EQ(ch(9, 21), 'x');
    EXPECT_EQ(ch(6, 8), 'x');
    EXPECT_EQ(ch(6, 22), 'x');
  }
}

TEST_F(ToolkitWindman, BlankBorderInBlackBlanksTheWholeArea) {
  // The old cells differ from the expected ones in character and in attribute, so a cell that
  // WINDMAN skips fails both checks below.
  fill_screen('x', 0x1E);
  tk::WINDMAN(5, 10, 7, 20, 0, 0, 0, 0, 0, 0, "", 0, 1);
  for (int row = 4; row <= 8; ++row)
    for (int col = 9; col <= 21; ++col) {
      EXPECT_EQ(ch(row, col), ' ');
      EXPECT_EQ(attr(row, col), 0x00);
    }
}

// With W = right - 10 + 1 interior columns, the title gets at most W - 2 characters, because the
// two brackets take their room from the same line.
struct TitleCase {
  int16_t right;        // interior columns 10 to right
  std::string_view title;
  std::string top_line;  // row 4 from column 9 to right + 1
};

TEST_F(ToolkitWindman, TitlesAreBracketedAndCutToTheWidth) {
  // The same codes as 196, 218 and 191 in the style table, written as bytes so that they can be
  // joined into the expected line.
  const std::string d(1, '\xC4');
  const std::string tl(1, '\xDA'), tr(1, '\xBF');
  const TitleCase cases[] = {
      {20, "Hello", tl + "[Hello]" + d + d + d + d + tr},
      {20, "ABCDEFGHIJKLM", tl + "[ABCDEFGHI]" + tr},  // W = 11: cut to 9
      {11, "Title", tl + "[]" + tr},                   // W = 2: brackets only
      {10, "Title", tl + d + tr},                      // W = 1: no title
      {20, "", tl + std::string(11, '\xC4') + tr},
  };
  for (const TitleCase& c : cases) {
    headless::reset();
    tk::WINDMAN(5, 10, 7, c.right, 1, 15, 1, 0, 0, 14, c.title, 0, 1);
    SCOPED_TRACE(std::string(c.title));
    // Columns 9 to right + 1 are right - 7 cells. For right = 20 that is 13: two corners, [Hello]
    // with 7 characters and 4 line characters.
    EXPECT_EQ(chars(4, 9, c.right - 7), c.top_line);
  }
}

TEST_F(ToolkitWindman, TitleTakesTheTitleColourAndBracketsTheFrameColour) {
  draw(2, 0, "Hello");
  EXPECT_EQ(ch(4, 10), '[') << "the opening bracket on the first interior column";
  EXPECT_EQ(attr(4, 10), 0x1F);
  // Only the five letters carry the title colour 14 on background 1, which is 0x1E. The brackets
  // in columns 10 and 16 stay 0x1F like the frame.
  for (int col = 11; col <= 15; ++col) EXPECT_EQ(attr(4, col), 0x1E) << col;
  EXPECT_EQ(ch(4, 16), ']');
  EXPECT_EQ(attr(4, 16), 0x1F);
  EXPECT_EQ(ch(4, 9), 201) << "the corner stays";
}

// The cells of the lower-left and lower-right shadows of the test window.
bool lower_left(int row, int col) { return (row >= 5 && row <= 8 && col >= 7 && col <= 8) || (row == 9 && col >= 7 && col <= 19); }
// The side strip is two columns wide and starts one row below the top of the frame. The bottom
// strip is the frame's 13 columns moved by two: 9 to 21 become 11 to 23 here and 7 to 19 in
// lower_left.
bool lower_right(int row, int col) {
  return (row >= 5 && row <= 8 && col >= 22 && col <= 23) || (row == 9 && col >= 11 && col <= 23);
}

struct ShadowCase {
  int16_t code;
  bool left_side;
  bool shade_characters;  // otherwise the characters stay
  uint8_t attr;
};

TEST_F(ToolkitWindman, ShadowCodes) {
  // A positive code is itself the attribute of the shadow and fills it with character 176. The
  // negative codes keep the characters and change just the attribute; -1 and -2 fall to the left,
  // -3 and -5 to the right.
  const ShadowCase cases[] = {
      {7, true, true, 0x07}, {0x4E, true, true, 0x4E}, {-1, true, false, 0x00},
      {-2, true, false, 0x08}, {-3, false, false, 0x08}, {-5, false, false, 0x08},
  };
  for (const ShadowCase& c : cases) {
    headless::reset();
    fill_screen('x', 0x3A);
    draw(1, c.code);
    SCOPED_TRACE(c.code);
    // The scan goes beyond both possible shadows, which reach from column 7 to 23 and down to row
    // 9. A shadow that is too large or on the wrong side therefore fails too.
    for (int row = 3; row <= 10; ++row)
      for (int col = 5; col <= 25; ++col) {
        if (row >= 4 && row <= 8 && col >= 9 && col <= 21) continue;  // the window
        bool shadow = c.left_side ? lower_left(row, col) : lower_right(row, col);
        if (!shadow) {
          EXPECT_EQ(ch(row, col), 'x') << row << "," << col;
          EXPECT_EQ(attr(row, col), 0x3A) << row << "," << col;
          continue;
        }
        EXPECT_EQ(ch(row, col), c.shade_characters ? 176 : 'x') << row << "," << col;
        EXPECT_EQ(attr(row, col), c.attr) << row << "," << col;
      }
  }
}

TEST_F(ToolkitWindman, NoShadowLeavesTheSurroundings) {
  fill_screen('x', 0x3A);
  draw(1, 0);
  // Row 9 with columns 7 and 23 holds the outer ends of the left and the right shadow, the cells
  // that a shadow on either side would change.
  EXPECT_EQ(ch(9, 7), 'x');
  EXPECT_EQ(attr(9, 7), 0x3A);
  EXPECT_EQ(attr(9, 23), 0x3A);
}

TEST_F(ToolkitWindman, WindowsAtTheScreenEdgeAreClipped) {
  fill_screen('x', 0x3A);
  // Frame on row 0 and column 0, shadow to the left of column 1: nothing may
  // wrap onto other rows or land past the screen.
  tk::WINDMAN(1, 1, 3, 10, 1, 15, 1, 0, 7, 14, "Edge", 0, 1);
  // The bottom-left corner belongs in column 0, which is off the screen, so column 1 already shows
  // the line character.
  EXPECT_EQ(ch(4, 1), 196) << "bottom line, corner cut off";
  EXPECT_EQ(ch(4, 11), 217);
  EXPECT_EQ(ch(1, 11), 179);
  EXPECT_EQ(chars(1, 1, 10), std::string(10, ' '));
  // Rows and columns count from 1, so in a flat screen buffer a cell written at column 0 would
  // turn up in column 80 of the row above. Comparing whole rows catches that.
  for (int row = 6; row <= 25; ++row) EXPECT_EQ(headless::row_text(row), std::string(80, 'x')) << row;
  for (int row = 1; row <= 5; ++row) EXPECT_EQ(chars(row, 12, 69), std::string(69, 'x')) << row;
  // The bottom shadow is the frame's columns 0 to 11 moved left by two, -2 to 9, of which 1 to 9
  // are visible.
  EXPECT_EQ(chars(5, 1, 9), std::string(9, '\xB0')) << "the shadow row from column 1 on";
}

// The top-left corner of the one single-line frame on the screen.
std::pair<int, int> corner() {
  // 218 is the top-left corner of style 1 only, so tests that use this must draw with that style.
  // {0, 0} can mean "no frame" because real positions start at 1.
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col)
      if (headless::cell(row, col).ch == 218) return {row, col};
  return {0, 0};
}

// The tick hook takes no arguments, so what it sees has to be kept outside the test. Each test
// that installs the hook clears this list first.
std::vector<std::pair<int, int>> frames_seen;

// Several ticks can fall within one step of the opening, so a position is stored only when it
// differs from the last one. Ticks before the first frame find no corner and store nothing.
void note_frame() {
  std::pair<int, int> at = corner();
  if (at.first != 0 && (frames_seen.empty() || frames_seen.back() != at)) frames_seen.push_back(at);
}

TEST_F(ToolkitWindman, ElevenByFortyOneOpensInFiveSteps) {
  // Interior rows 8 to 18 (11), columns 20 to 60 (41): vertical step 1,
  // horizontal step 4. Each step waits 250 blocks of 0.8 ms, long enough for
  // a timer tick to see every frame.
  frames_seen.clear();
  pc::set_tick_hook(note_frame);
  uint32_t start = headless::now_ms();
  tk::WINDMAN(8, 20, 18, 60, 1, 15, 1, 249, 0, 14, "", 0, 1);
  uint32_t took = headless::now_ms() - start;
  pc::set_tick_hook(nullptr);

  // The centre is row 13, column 40. After step k the corner stands at row 13 - k - 1 and column
  // 40 - 4k - 1, so step 1 gives {11, 35} and step 5 gives {7, 19}.
  const std::vector<std::pair<int, int>> expected = {{11, 35}, {10, 31}, {9, 27}, {8, 23}, {7, 19}};
  EXPECT_EQ(frames_seen, expected);
  EXPECT_NEAR(took, 5 * 250 * 0.8, 2.0) << "five waits of 250 blocks";
  EXPECT_EQ(corner(), std::make_pair(7, 19));
}

TEST_F(ToolkitWindman, OpeningEndsAsTheWindowDrawnAtOnce) {
  fill_screen('x', 0x3A);
  tk::WINDMAN(8, 20, 18, 60, 2, 15, 1, 0, 7, 14, "Final", 0, 1);
  // The picture drawn with delay 0 is the reference; the openings below must end with the same
  // characters and attributes, shadow and title included.
  std::string at_once = cells();

  struct Case {
    int16_t delay;
    double waited_ms;
  };
  // Delay -1 must not wait at all. Delay 1 waits two blocks in each of the five steps, 5 * 2 * 0.8
  // = 8 ms.
  const Case cases[] = {{-1, 0.0}, {1, 5 * 2 * 0.8}};
  for (const Case& c : cases) {
    headless::reset();
    fill_screen('x', 0x3A);
    uint32_t start = headless::now_ms();
    tk::WINDMAN(8, 20, 18, 60, 2, 15, 1, c.delay, 7, 14, "Final", 0, 1);
    EXPECT_NEAR(headless::now_ms() - start, c.waited_ms, 1.0) << "delay " << c.delay;
    EXPECT_EQ(cells(), at_once) << "delay " << c.delay;
  }
}

TEST_F(ToolkitWindman, TallNarrowWindowGrowsFasterVertically) {
  // 9 rows by 3 columns: horizontal step 1, vertical step (9 + 1) / 3 = 3;
  // from the centre row 2 steps reach the full height, the width needs 1.
  frames_seen.clear();
  pc::set_tick_hook(note_frame);
  tk::WINDMAN(5, 30, 13, 32, 1, 7, 0, 249, 0, 7, "", 0, 1);
  pc::set_tick_hook(nullptr);
  // The centre is row 9, column 31. Step 1 puts the top of the interior at row 6 and the corner at
  // {5, 29}; step 2 would reach row 3 but is held at row 5, which gives {4, 29}.
  const std::vector<std::pair<int, int>> expected = {{5, 29}, {4, 29}};
  EXPECT_EQ(frames_seen, expected);
}

TEST_F(ToolkitWindman, RetraceDelayWaitsOneBlockMoreThanItsCount) {
  struct Case {
    int16_t count;
    double ms;
  };
  // A count of 0 is the exception and waits nothing; other counts wait one block more, so 99 gives
  // 100 * 0.8 = 80 ms.
  const Case cases[] = {{0, 0.0}, {99, 100 * 0.8}, {249, 250 * 0.8}};
  for (const Case& c : cases) {
    uint32_t start = headless::now_ms();
    tk::RETRACEDELAY(c.count);
    EXPECT_NEAR(headless::now_ms() - start, c.ms, 1.0) << c.count;
  }
}

}  // namespace
