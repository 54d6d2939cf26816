// tavsetup in a real terminal: the two lines typed in, both files written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/pacing.h"
#include "tests/support/sgr_row.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tmux_pane.h"

namespace {

// The PC attribute byte a cell is shown in: the terminal's colour numbers
// (red is 1, blue is 4) back in the PC order (blue is 1, red is 4).
int pc_attribute(const e2e::Shown& cell) {
  constexpr int kPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  int fg = cell.fg < 0 ? 7 : cell.fg;
  int bg = cell.bg < 0 ? 0 : cell.bg;
  if (fg > 15 || bg > 7) return -1;
  return (kPc[fg % 8] + (fg >= 8 ? 8 : 0)) | kPc[bg] << 4;
}

// One expected stretch of a row: text from a column, all in one attribute.
struct Stretch {
  int row;
  int col;
  std::string text;
  int attr;
};

// Every cell of each stretch shows its character in its attribute, and every
// other cell of rows 1 to 25 is a blank in light grey on black; the pane's
// first row shows the screen's row top (2 on a terminal of 24 rows).
void expect_screen(e2e::TmuxPane& pane, const std::vector<Stretch>& stretches, int top = 1) {
  for (int row = top; row <= 25; ++row) {
    std::vector<e2e::Shown> cells = e2e::cells_of(pane.row_with_escapes(row - top + 1));
    for (int col = 1; col <= 80; ++col) {
      std::string glyph = " ";
      int attr = 0x07;
      for (const Stretch& s : stretches)
        if (s.row == row && col >= s.col && col < s.col + static_cast<int>(s.text.size())) {
          glyph = s.text.substr(col - s.col, 1);
          attr = s.attr;
        }
      bool captured = col - 1 < static_cast<int>(cells.size());
      std::string shown = captured ? cells[col - 1].glyph : " ";
      EXPECT_EQ(shown, glyph) << "row " << row << " column " << col;
      if (captured) EXPECT_EQ(pc_attribute(cells[col - 1]), attr) << "row " << row << " column " << col;
      else EXPECT_EQ(attr, 0x07) << "row " << row << " column " << col << " is not shown";
    }
  }
}

const Stretch kTitle{1, 55, " TAVSETUP  Version 1.24.1", 0x0E};
const Stretch kCopyright{25, 24, "Copyright (c) 2026 Tavlo Developers", 0x0E};

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A scratch folder where the installer runs, removed at the end.
class Scratch {
 public:
  bool ok() const { return folder_.made(); }
  std::string file(const std::string& name) const { return folder_ / name; }
  // The pane command: tavsetup with its arguments in this folder, then what
  // follows it (its exit code unless told otherwise).
  std::string installer(const std::string& args = "", const std::string& then = "echo EXIT=$?; ") const {
    return "cd " + e2e::quoted(folder_.path()) + " && " + e2e::build_bin("tavsetup") + args + "; " + then + "sleep 60";
  }

 private:
  test_support::TempFolder folder_{"tavsetup-term"};
};

// Types the two header lines, once each prompt shows, and waits for the
// installer's end; false when a prompt or the end never came.
bool TypeBothLines(e2e::TmuxPane& pane) {
  if (!pane.wait_for("Enter the first header line (50 characters max)")) return false;
  pane.literal("Acme Corp");
  pane.keys({"Enter"});
  if (!pane.wait_for("Enter the second header line (50 characters max)")) return false;
  pane.literal("Main Office");
  pane.keys({"Enter"});
  return pane.wait_for("EXIT=0");
}

TEST(SetupTerminal, AsksForTheTwoLinesAndWritesScriptAndLauncher) {
  Scratch dir;
  ASSERT_TRUE(dir.ok());
  e2e::TmuxPane pane("setup");
  ASSERT_TRUE(pane.start(dir.installer(" /src")));
  ASSERT_TRUE(TypeBothLines(pane)) << pane.screen();

  std::string screen = pane.screen();
  for (const char* message : {"  Creating TAVLOOP.TAB...\n\n  Done.\n\n  Reading TAVLOOP data...\n\n  Writing TAVLOOP.COM...\n\n  Done.\n",
                              "Copyright (c) 2026 Tavlo Developers"})
    EXPECT_NE(screen.find(message), std::string::npos) << screen;

  std::string launcher = read_file(dir.file("TAVLOOP.COM"));
  ASSERT_EQ(launcher.size(), 3295u);
  EXPECT_EQ(launcher.substr(2212, 104), " /Acme Corp" + std::string(41, ' ') + " /Main Office" + std::string(39, ' '));
  EXPECT_NE(read_file(dir.file("TAVLOOP.TAB")).find("\r\n%menuprog%\\tavpick /Acme Corp /Main Office\r\n"), std::string::npos);
}

// The shell cuts its command tail at each "/": the host installer's fields
// refuse it, as they refuse a control character.
TEST(SetupTerminal, TheFieldsRefuseASlash) {
  Scratch dir;
  ASSERT_TRUE(dir.ok());
  e2e::TmuxPane pane("setup-slash");
  ASSERT_TRUE(pane.start(dir.installer()));
  ASSERT_TRUE(pane.wait_for("Enter the first header line (50 characters max)")) << pane.screen();
  pane.literal("Sales/Marketing");
  pane.keys({"Enter"});
  ASSERT_TRUE(pane.wait_for("Enter the second header line (50 characters max)")) << pane.screen();
  pane.literal("North/South");
  pane.keys({"Enter"});
  ASSERT_TRUE(pane.wait_for("EXIT=0")) << pane.screen();
  std::string launcher = read_file(dir.file("TAVLOOP.COM"));
  ASSERT_EQ(launcher.size(), 3295u);
  EXPECT_EQ(launcher.substr(2212, 104), " /SalesMarketing" + std::string(36, ' ') + " /NorthSouth" + std::string(40, ' '));
}

TEST(SetupTerminal, BothScreensShowEachTextInItsPlaceAndColour) {
  Scratch dir;
  ASSERT_TRUE(dir.ok());
  e2e::TmuxPane pane("setup-cells");
  ASSERT_TRUE(pane.start(dir.installer(" /SRC", "")));
  ASSERT_TRUE(pane.wait_for("Enter the first header line (50 characters max)")) << pane.screen();
  const Stretch prompt1{3, 2, "Enter the first header line (50 characters max)", 0x0B};
  expect_screen(pane, {kTitle, kCopyright, prompt1, {4, 2, std::string(50, ' '), 0x74}});
  EXPECT_EQ(pane.format("#{cursor_y} #{cursor_x} #{cursor_flag}"), "3 1 1") << "the cursor in the field's first cell";

  pane.literal("Acme Corp");
  pane.keys({"Enter"});
  ASSERT_TRUE(pane.wait_for("Enter the second header line (50 characters max)")) << pane.screen();
  pane.literal("Main");
  ASSERT_TRUE(pane.wait_for("Main")) << pane.screen();
  expect_screen(pane, {kTitle, kCopyright, prompt1, {4, 2, "Acme Corp" + std::string(41, ' '), 0x74},
                       {6, 2, "Enter the second header line (50 characters max)", 0x0B},
                       {7, 2, "Main" + std::string(46, ' '), 0x74}});
  EXPECT_EQ(pane.format("#{cursor_y} #{cursor_x}"), "6 5");

  pane.keys({"Enter"});
  ASSERT_TRUE(pane.wait_for("  Writing TAVLOOP.COM...\n\n  Done.")) << pane.screen();
  expect_screen(pane, {kTitle, kCopyright, {2, 2, " Creating TAVLOOP.TAB... ", 0x0B}, {4, 2, " Done. ", 0x0B},
                       {6, 2, " Reading TAVLOOP data... ", 0x0B}, {8, 2, " Writing TAVLOOP.COM... ", 0x0B},
                       {10, 2, " Done. ", 0x0B}});
}

// Ctrl-C and Ctrl-\ are refused in a field like any other control key,
// never a way out of the installer.
TEST(SetupTerminal, CtrlCAndCtrlBackslashAreRefusedKeys) {
  Scratch dir;
  ASSERT_TRUE(dir.ok());
  e2e::TmuxPane pane("setup-ctrl");
  ASSERT_TRUE(pane.start(dir.installer()));
  ASSERT_TRUE(pane.wait_for("Enter the first header line (50 characters max)")) << pane.screen();
  pane.literal("Ac");
  pane.keys({"C-c"});
  pane.keys({"C-\\"});
  pane.literal("me");
  ASSERT_TRUE(pane.wait_for("Acme")) << pane.screen();
  EXPECT_EQ(pane.screen().find("EXIT="), std::string::npos) << pane.screen();
  pane.keys({"Enter"});
  ASSERT_TRUE(pane.wait_for("Enter the second header line (50 characters max)")) << pane.screen();
  pane.keys({"Enter"});
  ASSERT_TRUE(pane.wait_for("EXIT=0")) << pane.screen();
  EXPECT_EQ(read_file(dir.file("TAVLOOP.COM")).substr(2212, 52), " /Acme" + std::string(46, ' '));
}

// On a terminal of exactly 24 rows the installer's screens stand one row
// up, without the title's row, and typing works as on 25 rows.
TEST(SetupTerminal, WorksOnATerminalOf24Rows) {
  Scratch dir;
  ASSERT_TRUE(dir.ok());
  e2e::TmuxPane pane("setup-24");
  ASSERT_TRUE(pane.start(dir.installer(), "tmux-256color", 80, 24));
  ASSERT_TRUE(pane.wait_for("Enter the first header line (50 characters max)")) << pane.screen();
  const Stretch prompt1{3, 2, "Enter the first header line (50 characters max)", 0x0B};
  expect_screen(pane, {kCopyright, prompt1, {4, 2, std::string(50, ' '), 0x74}}, 2);
  EXPECT_EQ(pane.format("#{cursor_y} #{cursor_x} #{cursor_flag}"), "2 1 1") << "the cursor in the field's first cell";
  ASSERT_TRUE(TypeBothLines(pane)) << pane.screen();
  EXPECT_EQ(read_file(dir.file("TAVLOOP.COM")).substr(2212, 104),
            " /Acme Corp" + std::string(41, ' ') + " /Main Office" + std::string(39, ' '));
}

// Polls the pane until its cursor stands at "row column" (from 0).
bool cursor_reaches(e2e::TmuxPane& pane, const std::string& where) {
  return e2e::wait_until([&] { return pane.format("#{cursor_y} #{cursor_x}") == where; });
}

// In the reader mode the cursor follows the field being typed into, key by
// key, and the screen holds the same texts as always.
TEST(SetupTerminal, InTheReaderModeTheCursorFollowsTheField) {
  Scratch dir;
  ASSERT_TRUE(dir.ok());
  e2e::TmuxPane pane("setup-reader");
  ASSERT_TRUE(pane.start("export TAVREADER=1; " + dir.installer()));
  ASSERT_TRUE(pane.wait_for("Enter the first header line (50 characters max)")) << pane.screen();
  const std::string typed = "Acme";
  for (std::size_t i = 0; i <= typed.size(); ++i) {
    if (i > 0) pane.literal(typed.substr(i - 1, 1));
    // Row 4 from column 2, one on for each letter.
    EXPECT_TRUE(cursor_reaches(pane, "3 " + std::to_string(1 + i)))
        << "after " << i << " letters the cursor is at " << pane.format("#{cursor_y} #{cursor_x}");
  }
  const Stretch prompt1{3, 2, "Enter the first header line (50 characters max)", 0x0B};
  expect_screen(pane, {kTitle, kCopyright, prompt1, {4, 2, "Acme" + std::string(46, ' '), 0x74}});
  pane.keys({"Enter"});
  ASSERT_TRUE(pane.wait_for("Enter the second header line (50 characters max)")) << pane.screen();
  EXPECT_TRUE(cursor_reaches(pane, "6 1")) << "not in the second field's first cell";
  pane.keys({"Enter"});
  ASSERT_TRUE(pane.wait_for("EXIT=0")) << pane.screen();
}

}  // namespace
