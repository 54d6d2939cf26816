// Known cells on a real terminal: the glyph of each CP437 code and the
// colours of each attribute, as tmux holds them (capture-pane -e).
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/sgr_row.h"
#include "tests/support/tmux_pane.h"

namespace {

using e2e::cells_of;
using e2e::Shown;

struct ColourCase {
  int attr;
  int fg;  // as a 16-colour terminal shows it
  int bg;
  bool blink;
};

// PC colour order: 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 light grey, 8-15 bright.
const ColourCase kColours[] = {
    {0x74, 1, 7, false},   // red on light grey
    {0x1F, 15, 4, false},  // bright white on blue
    {0x0E, 11, 0, false},  // yellow on black
    {0x8C, 9, 0, true},    // blinking bright red
    {0x36, 3, 6, false},   // brown on cyan
    {0x52, 2, 5, false},   // green on magenta
    {0x07, 7, 0, false},   // light grey on black
    {0x70, 0, 7, false},   // black on light grey
    {0x4F, 15, 1, false},  // bright white on red
    {0x09, 12, 0, false},  // bright blue
};

class CellsTest : public ::testing::Test {
 protected:
  void start(const std::string& term) {
    ASSERT_TRUE(pane_.start("timeout --foreground 30 " + e2e::build_bin("terminal_cells_probe") + "; echo ended $?; sleep 30", term));
    ASSERT_TRUE(pane_.wait_for("probe ready")) << pane_.screen();
  }
  e2e::TmuxPane pane_{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

TEST_F(CellsTest, CodesShowTheirGlyphs) {
  start("tmux-256color");
  std::vector<Shown> row = cells_of(pane_.row_with_escapes(1), 80);
  const char* expected[] = {"§", "♦", "░", "▒", "▓", "█", "╔", "╗", "╚", "╝", "┌", "┐",
                            "└", "┘", "─", "│", "═", "║", "☺", "⌂", "A", "é", "ß", " "};
  ASSERT_GE(row.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(row[i].glyph, expected[i]) << "column " << i + 1;
  }
}

TEST_F(CellsTest, AttributesShowPcColoursOnASixteenColourTerminal) {
  start("tmux-256color");
  std::vector<Shown> row = cells_of(pane_.row_with_escapes(3));
  ASSERT_GE(row.size(), std::size(kColours));
  for (std::size_t i = 0; i < std::size(kColours); ++i) {
    const ColourCase& c = kColours[i];
    SCOPED_TRACE(testing::Message() << "attribute " << std::hex << c.attr);
    EXPECT_EQ(row[i].glyph, "X");
    EXPECT_EQ(row[i].fg, c.fg);
    EXPECT_EQ(row[i].bg, c.bg);
    EXPECT_EQ(row[i].blink, c.blink);
    EXPECT_FALSE(row[i].bold);
  }
}

TEST_F(CellsTest, BrightColoursAreBoldOnAnEightColourTerminal) {
  start("screen");
  std::vector<Shown> row = cells_of(pane_.row_with_escapes(3));
  ASSERT_GE(row.size(), std::size(kColours));
  for (std::size_t i = 0; i < std::size(kColours); ++i) {
    const ColourCase& c = kColours[i];
    SCOPED_TRACE(testing::Message() << "attribute " << std::hex << c.attr);
    EXPECT_EQ(row[i].fg, c.fg & 7);
    EXPECT_EQ(row[i].bg, c.bg);
    EXPECT_EQ(row[i].bold, c.fg >= 8);
    EXPECT_EQ(row[i].blink, c.blink);
  }
}

TEST_F(CellsTest, TheLastCellDoesNotScrollAndTheScreenStaysAfterExit) {
  start("tmux-256color");
  std::string screen = pane_.screen();
  EXPECT_EQ(screen.find("§♦"), 0u) << screen;
  EXPECT_NE(screen.find(std::string(79, ' ') + "E"), std::string::npos) << screen;
  pane_.keys({"Enter"});
  ASSERT_TRUE(pane_.wait_for("ended 0")) << pane_.screen();
  EXPECT_NE(pane_.screen().find("probe ready"), std::string::npos) << "the picture stays after the program";
}

}  // namespace

namespace {

std::string row_text(const std::string& screen, int row) {
  std::size_t at = 0;
  for (int r = 1; r < row && at != std::string::npos; ++r) {
    at = screen.find('\n', at);
    if (at != std::string::npos) ++at;
  }
  if (at == std::string::npos) return {};
  return screen.substr(at, screen.find('\n', at) - at);
}

TEST(ScreenPersistence, NextProgramDrawsOverWhatThePreviousLeft) {
  e2e::TmuxPane pane("persist");
  ASSERT_TRUE(pane.start("timeout --foreground 30 " + e2e::build_bin("terminal_cells_probe") + "; timeout --foreground 30 " +
                         e2e::build_bin("terminal_input_probe") + "; sleep 30"));
  ASSERT_TRUE(pane.wait_for("probe ready"));
  pane.keys({"Enter"});
  ASSERT_TRUE(pane.wait_for("input probe ready")) << pane.screen();
  // Every check reads the one capture that shows the first tick.
  std::optional<std::string> shown = pane.wait_until([](const std::string& s) { return s.find("ticks") != std::string::npos; });
  ASSERT_TRUE(shown) << pane.screen();
  const std::string& screen = *shown;
  EXPECT_EQ(row_text(screen, 3), "input probe ready") << screen;
  EXPECT_EQ(row_text(screen, 10), "probe ready") << "cells the second program never wrote keep the first one's picture\n" << screen;
  EXPECT_EQ(row_text(screen, 1).find("ticks"), 0u) << screen;
  pane.keys({"Enter"});
}

}  // namespace
