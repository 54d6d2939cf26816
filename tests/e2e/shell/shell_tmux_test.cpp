// The real TAVPICK.EXE in a tmux pane of 80 x 25: the start-up screen cell
// by cell, moving about the menus, a launch and its hand-off files, and the
// end when the top menu is missing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/shell/shell_install.h"
#include "tests/support/pacing.h"
#include "tests/support/sgr_row.h"
#include "tests/support/tmux_pane.h"

namespace {

using e2e_shell::Entry;
using e2e_shell::Installation;

// Colour roles of the colour scheme and the background's own colours.
constexpr int kShade = 0x03, kItem = 0x0E, kTitle = 0x03, kHighlight = 0x74;
constexpr int kHeader = 0x70, kVersion = 0x71, kBoxGrey = 0x70, kPanelGrey = 0x78, kLetters = 0x0C;

const char* const kShadeGlyph = "░";

// The header lines as the launcher passes them: each padded to 50.
std::vector<std::string> LauncherTail(const std::string& line1, const std::string& line2) {
  std::string a = line1, b = line2;
  a.resize(50, ' ');
  b.resize(50, ' ');
  return {"/" + a, "/" + b};
}

int Centred(std::size_t length) { return 41 - static_cast<int>(length) / 2; }

// The pane's text with its rows run together, so that a line the terminal
// wrapped reads whole.
std::string Joined(const std::string& screen) {
  std::string text;
  for (char c : screen)
    if (c != '\n') text.push_back(c);
  return text;
}

std::string Blanks(std::size_t n) { return std::string(n, ' '); }

class ShellInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(e2e::run("command -v tmux >/dev/null 2>&1").status, 0) << "tmux is not installed";
    ASSERT_TRUE(install_.ok());
    ASSERT_TRUE(install_.write_menu("MAIN.MNU", MainMenu()));
    ASSERT_TRUE(install_.write_menu("ACCOUNT.MNU", AccountMenu()));
  }

  static menu::MenuTable MainMenu() {
    return e2e_shell::Menu(
        {
            {'A', "Word Processing", "WP", "D:\\WORK", "", "Y", "Y", "File to edit"},
            {'B', "Spreadsheet", "CALC", "C:\\APPS\\CALC", "Budgets and forecasts"},
            {'C', "Accounting", "ACCOUNT.MNU", "[menu]", "Ledgers and payroll"},
            {'N', "Electronic Mail", "MAIL", "C:\\MAIL"},
        },
        "None", "");
  }
  static menu::MenuTable AccountMenu() {
    return e2e_shell::Menu(
        {
            {'A', "Ledger", "LEDGER", "E:\\BOOKS"},
            {'B', "Payroll", "PAY", "E:\\PAY"},
        },
        "MAIN.MNU", "Main Menu");
  }

  // Starts the shell in the pane as the launcher would.
  void StartShell() {
    ASSERT_TRUE(pane_.start(install_.shell_command(e2e::build_bin("TAVPICK.EXE"),
                                                   LauncherTail("Sales Department", "Building 4"), before_),
                            term_, pane_cols_, pane_rows_));
  }

  // Starts the shell and waits for its menu screen, clock included when
  // the terminal shows row 1.
  void Start() {
    StartShell();
    ASSERT_TRUE(pane_.wait_for("Exit Now")) << pane_.screen();
    if (top_row_ > 1) return;
    ASSERT_TRUE(e2e::wait_until([&] { return std::regex_search(Text(1, 71, 7), std::regex("^[ 1][0-9]:[0-5][0-9][ap]m$")); }))
        << "no clock at row 1, columns 71 to 77: " << Text(1, 71, 7);
  }

  // A mouse report of the left button going down and up over the pane's
  // cell (from 1) that shows the screen's row and column.
  std::string LeftClick(int row, int col) {
    const std::string at = std::to_string(col) + ";" + std::to_string(row - top_row_ + 1);
    return "\x1b[<0;" + at + "M\x1b[<0;" + at + "m";
  }

  // The cells of a screen row as the pane shows them.
  std::vector<e2e::Shown> Row(int row) { return e2e::cells_of(pane_.row_with_escapes(row - top_row_ + 1)); }

  // The glyphs of length cells from (row, col); cells past the captured end are blanks.
  std::string Text(int row, int col, int length) {
    std::vector<e2e::Shown> cells = Row(row);
    std::string text;
    for (int c = col; c < col + length; ++c)
      text += c - 1 < static_cast<int>(cells.size()) ? cells[c - 1].glyph : " ";
    return text;
  }

  int Attr(int row, int col) {
    std::vector<e2e::Shown> cells = Row(row);
    return col - 1 < static_cast<int>(cells.size()) ? e2e_shell::PcAttribute(cells[col - 1]) : -1;
  }

  // Every cell of row from col to last shows glyph in attr.
  void ExpectRun(const std::vector<e2e::Shown>& cells, int row, int col, int last, const std::string& glyph, int attr) {
    ASSERT_GE(static_cast<int>(cells.size()), last) << "row " << row << " is shorter than " << last;
    for (int c = col; c <= last; ++c) {
      EXPECT_EQ(cells[c - 1].glyph, glyph) << "row " << row << ", column " << c;
      EXPECT_EQ(e2e_shell::PcAttribute(cells[c - 1]), attr) << "row " << row << ", column " << c;
    }
  }

  // A text at (row, col) with every cell in attr (any attribute when attr is -1).
  void ExpectText(int row, int col, const std::string& text, int attr) {
    std::vector<e2e::Shown> cells = Row(row);
    ASSERT_GE(cells.size(), col - 1 + text.size()) << "row " << row;
    for (std::size_t i = 0; i < text.size(); ++i) {
      EXPECT_EQ(cells[col - 1 + i].glyph, std::string(1, text[i])) << "row " << row << ", column " << col + i;
      if (attr >= 0) {
        EXPECT_EQ(e2e_shell::PcAttribute(cells[col - 1 + i]), attr) << "row " << row << ", column " << col + i;
      }
    }
  }

  bool Highlighted(int row, int col) { return Attr(row, col) == kHighlight && Attr(row, col + 29) == kHighlight; }

  Installation install_;
  e2e::TmuxPane pane_{"e2e-shell"};
  int pane_cols_ = 80, pane_rows_ = 25;
  int top_row_ = 1;  // the screen row on the pane's first row: 2 on a pane of 24 rows
  std::string term_ = "tmux-256color";
  std::string before_;  // run before the shell, such as a locale
};

// The shell on a terminal of exactly 24 rows: the screen without its top row.
class ShellIn24Rows : public ShellInTmux {
 protected:
  ShellIn24Rows() {
    pane_rows_ = 24;
    top_row_ = 2;
  }
};

// ---- the start-up screen ----

// One stretch of equal cells of the menu background.
struct Stretch {
  int row, col, last;
  const char* glyph;
  int attr;
};

const Stretch kBackground[] = {
    {1, 2, 70, "░", kShade},        {1, 78, 80, "░", kShade},
    {2, 1, 3, "░", kShade},         {2, 4, 4, "╔", kBoxGrey},      {2, 5, 76, "═", kBoxGrey},
    {2, 77, 77, "╗", kBoxGrey},     {2, 78, 80, "░", kShade},
    {3, 4, 4, "║", kBoxGrey},       {3, 5, 20, " ", kBoxGrey},     {3, 21, 32, " ", kPanelGrey},
    {3, 49, 60, " ", kPanelGrey},   {3, 61, 76, " ", kBoxGrey},    {3, 77, 77, "║", kBoxGrey},
    {4, 5, 27, " ", kBoxGrey},      {4, 28, 35, " ", kPanelGrey},  {4, 46, 53, " ", kPanelGrey},
    {4, 54, 76, " ", kBoxGrey},     {5, 4, 4, "║", kBoxGrey},      {5, 77, 77, "║", kBoxGrey},
    {6, 4, 4, "╚", kBoxGrey},       {6, 5, 76, "═", kBoxGrey},     {6, 77, 77, "╝", kBoxGrey},
    {7, 1, 3, "░", kShade},         {7, 4, 4, "┌", kItem},         {7, 5, 76, "─", kItem},
    {7, 77, 77, "┐", kItem},        {7, 78, 80, "░", kShade},
    {8, 4, 4, "│", kItem},          {8, 5, 13, " ", kItem},        {8, 14, 14, " ", kLetters},
    {8, 15, 31, " ", kItem},        {8, 32, 36, " ", kLetters},    {8, 46, 47, " ", kLetters},
    {8, 48, 76, " ", kItem},        {8, 77, 77, "│", kItem},
    {9, 4, 4, "├", kItem},          {9, 5, 76, "─", kItem},        {9, 77, 77, "┤", kItem},
    {15, 4, 4, "│", kItem},         {15, 5, 5, " ", kItem},        {15, 76, 76, " ", kItem},
    {15, 77, 77, "│", kItem},       {15, 8, 8, " ", kLetters},     {15, 39, 41, " ", kLetters},
    {22, 1, 3, "░", kShade},        {22, 78, 80, "░", kShade},
    {23, 4, 4, "└", kItem},         {23, 5, 76, "─", kItem},       {23, 77, 77, "┘", kItem},
    {24, 1, 80, "░", kShade},
};

// The start-up screen on a terminal of 25 rows, and of exactly 24 rows,
// where every row but the first stands one row up.
class StartUpScreen : public ShellInTmux, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    ShellInTmux::SetUp();
    pane_rows_ = GetParam();
    top_row_ = GetParam() == 24 ? 2 : 1;
  }
};

TEST_P(StartUpScreen, ShowsTheBackgroundGlyphsInTheirColours) {
  Start();
  for (const Stretch& r : kBackground) {
    if (r.row < top_row_) continue;
    SCOPED_TRACE("row " + std::to_string(r.row) + " from column " + std::to_string(r.col));
    ExpectRun(Row(r.row), r.row, r.col, r.last, r.glyph, r.attr);
  }
  if (top_row_ == 1) ExpectRun(Row(1), 1, 1, 1, "§", kShade);
}

TEST_P(StartUpScreen, ShowsHeaderVersionDateAndClock) {
  Start();
  ExpectText(3, Centred(16), "Sales Department", kHeader);
  ExpectText(4, Centred(10), "Building 4", kHeader);
  ExpectText(5, Centred(23), " TAVPICK Version 1.24.0", kVersion);

  // The weekday from column 6 and "Month day, year" ending at column 75.
  char weekday[32], date[48];
  std::time_t now = std::time(nullptr);
  std::strftime(weekday, sizeof weekday, "%A", std::localtime(&now));
  std::strftime(date, sizeof date, "%B %e, %Y", std::localtime(&now));
  std::string right = std::regex_replace(std::string(date), std::regex("  "), " ");
  ExpectText(5, 6, weekday, kVersion);
  ExpectText(5, 76 - static_cast<int>(right.size()), right, kVersion);

  if (top_row_ == 1) {
    for (int col = 71; col <= 77; ++col) EXPECT_EQ(Attr(1, col), kItem) << "clock, column " << col;
  }
}

TEST_P(StartUpScreen, ShowsTheMenuWithSlotAHighlighted) {
  Start();
  ExpectText(8, Centred(9), "Main Menu", kTitle);
  ExpectText(10, 6, "A.", kLetters);
  ExpectText(22, 6, "M.", kLetters);
  ExpectText(10, 42, "N.", kLetters);
  ExpectText(22, 42, "Z.", kLetters);
  std::string a = "Word Processing", b = "Spreadsheet", n = "Electronic Mail";
  ExpectText(10, 9, a + Blanks(30 - a.size()), kHighlight);
  ExpectText(11, 9, b + Blanks(30 - b.size()), kItem);
  ExpectText(10, 45, n + Blanks(30 - n.size()), kItem);
  ExpectText(22, 45, Blanks(30), kItem);

  const std::string bar = " [ALT-X] Exit Now  [ALT-M] Main Menu  [ALT-H] Help ";
  ExpectText(25, 16, bar, -1);
  for (int col = 16; col < 16 + static_cast<int>(bar.size()); ++col) {
    const bool label = (col >= 18 && col <= 22) || (col >= 36 && col <= 40) || (col >= 55 && col <= 59);
    EXPECT_EQ(Attr(25, col), label ? kItem : kTitle) << "bottom bar, column " << col;
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, StartUpScreen, ::testing::Values(25, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "Rows"; });

// At 24 rows the top row, with its corner symbol and the clock, is nowhere;
// clicks land on the screen rows the pane shows.
TEST_F(ShellIn24Rows, TopRowIsNotShownAndClicksHitTheRowsShown) {
  Start();
  std::string screen = pane_.screen();
  EXPECT_EQ(screen.substr(0, screen.find('\n')), "░░░╔" + [] {
    std::string line;
    for (int i = 0; i < 72; ++i) line += "═";
    return line;
  }() + "╗░░░") << screen;
  EXPECT_EQ(screen.find("§"), std::string::npos) << screen;
  EXPECT_FALSE(std::regex_search(screen, std::regex("[0-9]:[0-5][0-9][ap]m"))) << "a clock on the screen\n" << screen;

  pane_.literal(LeftClick(11, 20));
  ASSERT_TRUE(e2e::wait_until([&] { return Highlighted(11, 9); })) << "a click on slot B\n" << pane_.screen();
  pane_.literal(LeftClick(25, 20));
  pane_.literal(LeftClick(25, 20));
  EXPECT_EQ(install_.exit_status(5000), 0) << "a double click on ALT-X\n" << pane_.screen();
}

// A larger terminal shows the screen at its top-left corner; whatever the
// previous program left beside it and below it is cleared.
TEST_F(ShellInTmux, LargerTerminalIsBlankOutsideTheScreen) {
  pane_cols_ = 100;
  pane_rows_ = 30;
  before_ = "i=1; while [ $i -lt 30 ]; do printf 'left over %089d\\n' $i; i=$((i + 1)); done";
  Start();
  std::optional<std::string> shown =
      pane_.wait_until([](const std::string& screen) { return screen.find("left over") == std::string::npos; });
  ASSERT_TRUE(shown) << pane_.screen();
  for (int row = 1; row <= 30; ++row) {
    std::vector<e2e::Shown> cells = e2e::cells_of(pane_.row_with_escapes(row));
    for (int col = row <= 25 ? 81 : 1; col <= static_cast<int>(cells.size()); ++col)
      EXPECT_EQ(cells[col - 1].glyph, " ") << "row " << row << ", column " << col;
  }
  ExpectText(8, Centred(9), "Main Menu", kTitle);
}

// ---- terminals without colour or without Unicode ----

// Fewer than 8 colours: attributes as on a monochrome display. The bar is
// in reverse video, the bright item texts bold, and no colour is sent.
TEST_F(ShellInTmux, WithoutColourTheBarIsInReverseVideo) {
  term_ = "vt100";
  Start();
  auto expect_slot = [&](int row, bool bar) {
    std::vector<e2e::Shown> cells = Row(row);
    ASSERT_GE(cells.size(), 38u) << "row " << row;
    for (int col = 9; col <= 38; ++col) {
      EXPECT_EQ(cells[col - 1].reverse, bar) << "row " << row << ", column " << col;
      EXPECT_EQ(cells[col - 1].bold, !bar) << "row " << row << ", column " << col;
      EXPECT_EQ(cells[col - 1].fg, -1) << "row " << row << ", column " << col;
      EXPECT_EQ(cells[col - 1].bg, -1) << "row " << row << ", column " << col;
    }
  };
  expect_slot(10, true);
  expect_slot(11, false);
  for (int col = 5; col <= 76; ++col) EXPECT_TRUE(Row(3)[col - 1].reverse) << "header, column " << col;
  EXPECT_FALSE(Row(1)[1].bold || Row(1)[1].reverse) << "the shade row";

  pane_.keys({"Down"});
  ASSERT_TRUE(e2e::wait_until([&] { return Row(11)[8].reverse; })) << pane_.screen();
  expect_slot(10, false);
  expect_slot(11, true);
}

// Where the locale is not UTF-8, the frame comes from the terminal's own
// line-drawing set: every box and shade cell of the background is the
// set's symbol for it (l k m j corners, q x lines, t u tees, a the shade).
TEST_F(ShellInTmux, WithoutUtf8TheFrameIsDrawnFromTheLineDrawingSet) {
  before_ = "export LC_ALL=C LANG=C";
  Start();
  const std::vector<std::pair<std::string, std::string>> symbols = {
      {"░", "a"}, {"╔", "l"}, {"═", "q"}, {"╗", "k"}, {"║", "x"}, {"╚", "m"}, {"╝", "j"}, {"┌", "l"},
      {"─", "q"}, {"┐", "k"}, {"│", "x"}, {"├", "t"}, {"┤", "u"}, {"└", "m"}, {"┘", "j"}, {" ", " "}};
  for (const Stretch& r : kBackground) {
    std::string symbol;
    for (const auto& [glyph, drawn] : symbols)
      if (glyph == r.glyph) symbol = drawn;
    ASSERT_FALSE(symbol.empty()) << r.glyph;
    std::vector<e2e::Shown> cells = Row(r.row);
    ASSERT_GE(static_cast<int>(cells.size()), r.last) << "row " << r.row;
    for (int col = r.col; col <= r.last; ++col) {
      EXPECT_EQ(cells[col - 1].glyph, symbol) << "row " << r.row << ", column " << col;
      EXPECT_EQ(cells[col - 1].line_drawing, symbol != " ") << "row " << r.row << ", column " << col;
      EXPECT_EQ(e2e_shell::PcAttribute(cells[col - 1]), r.attr) << "row " << r.row << ", column " << col;
    }
  }
  ExpectText(10, 9, "Word Processing", kHighlight);
  EXPECT_FALSE(Row(10)[8].line_drawing) << "texts stay in the ordinary set";
}

// ---- moving about ----

// A menu started at log-in is never left by accident: Ctrl-C and Ctrl-\ are
// keys the menu ignores like any other.
TEST_F(ShellInTmux, CtrlCAndCtrlBackslashAreIgnoredKeys) {
  Start();
  pane_.keys({"C-c"});
  pane_.keys({"C-\\"});
  pane_.keys({"Down"});
  ASSERT_TRUE(e2e::wait_until([&] { return Highlighted(11, 9); })) << "the menu takes keys after them\n" << pane_.screen();
  EXPECT_FALSE(install_.exit_status(0)) << pane_.screen();
  pane_.keys({"M-x"});
  EXPECT_EQ(install_.exit_status(5000), 0) << pane_.screen();
}

// Over a slow link the four reports of a double click arrive in one read;
// it still starts the entry it was made on.
TEST_F(ShellInTmux, DoubleClickInOneReadStartsTheEntry) {
  Start();
  pane_.literal(LeftClick(11, 20) + LeftClick(11, 20));
  ASSERT_EQ(install_.exit_status(5000), 0) << pane_.screen();
  std::optional<std::vector<std::string>> batch = install_.temp_lines("$$MENU$$.BAT");
  ASSERT_TRUE(batch) << "no launch batch";
  EXPECT_EQ(batch->at(2), "echo Loading Spreadsheet...");
}

TEST_F(ShellInTmux, ArrowsMoveTheHighlightAndShowTheDescription) {
  Start();
  pane_.keys({"Down"});
  ASSERT_TRUE(e2e::wait_until([&] { return Highlighted(11, 9); })) << pane_.screen();
  EXPECT_EQ(Attr(10, 9), kItem);
  const std::string description = " Budgets and forecasts ";
  const int from = Centred(description.size());
  ExpectText(24, from, description, kItem);
  ExpectRun(Row(24), 24, 1, from - 1, kShadeGlyph, kShade);
  ExpectRun(Row(24), 24, from + static_cast<int>(description.size()), 80, kShadeGlyph, kShade);

  // Up twice: back to slot A, then round to slot Z with its empty description.
  pane_.keys({"Up"});
  ASSERT_TRUE(e2e::wait_until([&] { return Highlighted(10, 9); })) << pane_.screen();
  pane_.keys({"Up"});
  ASSERT_TRUE(e2e::wait_until([&] { return Highlighted(22, 45); })) << pane_.screen();
  EXPECT_EQ(Attr(10, 9), kItem);
  ExpectRun(Row(24), 24, 1, 80, kShadeGlyph, kShade);
}

TEST_F(ShellInTmux, LetterOpensTheSubMenuAndEscapeGoesBackThenLeaves) {
  Start();
  pane_.keys({"c"});
  ASSERT_TRUE(e2e::wait_until([&] { return Text(8, Centred(10), 10) == "Accounting"; })) << pane_.screen();
  EXPECT_EQ(Attr(8, Centred(10)), kTitle);
  ASSERT_TRUE(e2e::wait_until([&] { return Highlighted(10, 9); })) << pane_.screen();
  ExpectText(10, 9, "Ledger", kHighlight);
  ExpectText(11, 9, "Payroll", kItem);
  ExpectText(12, 9, Blanks(30), kItem);

  pane_.keys({"Escape"});
  ASSERT_TRUE(e2e::wait_until([&] { return Text(8, Centred(9), 9) == "Main Menu"; })) << pane_.screen();
  ASSERT_TRUE(e2e::wait_until([&] { return Highlighted(10, 9); })) << pane_.screen();
  ExpectText(10, 9, "Word Processing", kHighlight);

  // Escape on the top menu leaves: exit code 0, no hand-off file behind.
  pane_.keys({"Escape"});
  EXPECT_EQ(install_.exit_status(5000), 0) << pane_.screen();
  EXPECT_FALSE(install_.read_temp("$$MENU$$.BAT"));
  EXPECT_FALSE(install_.read_temp("$RETURN$.FIL"));
  EXPECT_FALSE(install_.read_temp("$PAUSE$.FIL"));
}

// ---- a launch ----

// A key (tmux key name) or a typed text, then a text the screen must show before the next step.
struct Step {
  std::string key;
  std::string typed;
  std::string then_shows;
};

struct LaunchCase {
  const char* name;
  std::vector<Step> steps;
  std::string item;                      // the entry's text, named in the "Loading" message
  std::vector<std::string> batch;        // the six lines of $$MENU$$.BAT
  std::vector<std::string> return_head;  // lines 1 and 2 of $RETURN$.FIL, unscrambled
  bool pause;                            // $PAUSE$.FIL left behind
};

void PrintTo(const LaunchCase& c, std::ostream* out) { *out << c.name; }

class ShellLaunch : public ShellInTmux, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(ShellLaunch, LeavesTheExactHandOffFilesAndEndsWithZero) {
  const LaunchCase& c = GetParam();
  Start();
  for (const Step& step : c.steps) {
    if (!step.key.empty()) pane_.keys({step.key});
    if (!step.typed.empty()) pane_.literal(step.typed);
    if (!step.then_shows.empty()) {
      ASSERT_TRUE(pane_.wait_for(step.then_shows)) << pane_.screen();
    }
  }
  ASSERT_EQ(install_.exit_status(5000), 0) << pane_.screen();

  // The blinking "Loading" message stays on row 24 after the shell has ended.
  const std::string loading = " Loading " + c.item + "... ";
  ExpectText(24, Centred(loading.size()), loading, kItem | 0x80);

  std::optional<std::vector<std::string>> batch = install_.temp_lines("$$MENU$$.BAT");
  ASSERT_TRUE(batch) << "no $$MENU$$.BAT of CR LF lines";
  EXPECT_EQ(*batch, c.batch);

  std::optional<std::vector<std::string>> saved = install_.temp_lines("$RETURN$.FIL");
  ASSERT_TRUE(saved) << "no $RETURN$.FIL of CR LF lines";
  ASSERT_EQ(saved->size(), 4u);
  std::vector<std::string> plain;
  for (const std::string& line : *saved) {
    for (unsigned char ch : line) EXPECT_GE(ch, 128) << "a scrambled byte below 128";
    plain.push_back(install_.unscrambled(line));
  }
  const std::vector<std::string> expected = {c.return_head[0], c.return_head[1], "C:", install_.work_dos_dir()};
  EXPECT_EQ(plain, expected);

  std::optional<std::string> pause = install_.read_temp("$PAUSE$.FIL");
  EXPECT_EQ(pause.has_value(), c.pause);
  if (pause) {
    EXPECT_EQ(pause->size(), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ShellLaunch,
    ::testing::Values(
        LaunchCase{"PromptedWithPauseFromTheTopMenu",
                   {{"Enter", "", "File to edit"}, {"", "report.txt", ""}, {"Enter", "", ""}},
                   "Word Processing",
                   {"echo off", "cls", "echo Loading Word Processing...", "D:", "cd \\WORK" + Blanks(13),
                    "WP report.txt"},
                   {"MAIN.MNU", "Main Menu"},
                   true},
        LaunchCase{"PlainFromASubMenu",
                   {{"c", "", "Payroll"}, {"a", "", ""}},
                   "Ledger",
                   {"echo off", "cls", "echo Loading Ledger...", "E:", "cd \\BOOKS" + Blanks(12), "LEDGER  "},
                   {"ACCOUNT.MNU", "Accounting"},
                   false}),
    [](const ::testing::TestParamInfo<LaunchCase>& info) { return std::string(info.param.name); });

// A file size limit makes the hand-off files fail to write: the shell says
// so, leaves none of them behind and stays in the menu.
TEST_F(ShellInTmux, FileSizeLimitFailsTheLaunchAndTheMenuStays) {
  ASSERT_TRUE(pane_.start(install_.shell_command(e2e::build_bin("TAVPICK.EXE"),
                                                 LauncherTail("Sales Department", "Building 4"), "ulimit -f 0")));
  ASSERT_TRUE(pane_.wait_for("Exit Now")) << pane_.screen();
  pane_.keys({"b"});
  const std::string message = " Cannot write the hand-off files... See your network administrator. ";
  ASSERT_TRUE(pane_.wait_for("Cannot write the hand-off files")) << pane_.screen();
  ExpectText(25, Centred(message.size()), message, kItem);
  for (const char* name : {"$$MENU$$.BAT", "$RETURN$.FIL", "$PAUSE$.FIL"}) EXPECT_FALSE(install_.read_temp(name)) << name;

  pane_.keys({"Space"});
  ASSERT_TRUE(pane_.wait_for("Exit Now")) << pane_.screen();
  pane_.keys({"Down"});
  EXPECT_TRUE(e2e::wait_until([&] { return Highlighted(12, 9); })) << "the menu takes keys again\n" << pane_.screen();
  pane_.keys({"M-x"});
  EXPECT_EQ(install_.exit_status(5000), 0) << pane_.screen();
}

// ---- a shell that cannot start ----

// What stops the shell before it can show a menu: the reason stays on the
// screen after it (once the terminal is given back) and the exit code is 1.
struct FailureCase {
  const char* name;
  std::string term;
  int cols, rows;
  bool open_temp;      // MENUTEMP is a folder that others can write into
  std::string reason;  // the line on standard error
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class ShellCannotStart : public ShellInTmux, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ShellCannotStart, SaysWhyAndEndsWithOne) {
  const FailureCase& c = GetParam();
  std::string reason = c.reason;
  if (c.open_temp) {
    ASSERT_EQ(::chmod(install_.temp_dir().c_str(), 0777), 0);
    reason = "MENUTEMP " + install_.temp_dir() + reason;
  }
  ASSERT_TRUE(pane_.start(install_.shell_command(e2e::build_bin("TAVPICK.EXE"), LauncherTail("Sales", "Floor 2")), c.term,
                          c.cols, c.rows));
  if (c.open_temp) {
    ASSERT_TRUE(pane_.wait_for("MENUTEMP is writable by other users")) << pane_.screen();
    pane_.keys({"Space"});
  }
  EXPECT_EQ(install_.exit_status(8000), 1) << pane_.screen();
  const std::string said = "TAVPICK.EXE: " + reason;
  EXPECT_TRUE(pane_.wait_until([&](const std::string& shown) { return Joined(shown).find(said) == 0; })) << pane_.screen();
  EXPECT_FALSE(install_.read_temp("$$MENU$$.BAT"));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ShellCannotStart,
    ::testing::Values(
        FailureCase{"TooSmall", "tmux-256color", 79, 30, false, "needs a terminal of at least 80 x 24; this one is 79 x 30"},
        FailureCase{"TooFewRows", "tmux-256color", 100, 23, false, "needs a terminal of at least 80 x 24; this one is 100 x 23"},
        FailureCase{"UnknownTerminal", "no-such-terminal", 80, 25, false, "unknown terminal type no-such-terminal"},
        FailureCase{"EmptyTerm", "", 80, 25, false, "TERM is not set, so the kind of terminal is unknown"},
        FailureCase{"OpenHandOffFolder", "tmux-256color", 80, 25, true, " can be written by other users"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST(ShellWithoutTerminal, SaysSoAndEndsWithOne) {
  e2e::Shell run = e2e::run("timeout 10 " + e2e::quoted(e2e::build_bin("TAVPICK.EXE")) + " </dev/null 2>&1 >/dev/null");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "TAVPICK.EXE: needs a terminal: standard input and standard output must both be one\n");
}

// ---- no top menu ----

TEST_F(ShellInTmux, MissingMainMenuShowsTheMessageAndEndsCleanly) {
  ASSERT_TRUE(install_.remove_menu("MAIN.MNU"));
  const std::string stale_batch = "echo stale\r\n", stale_return = "stale\r\n";
  install_.write_temp("$$MENU$$.BAT", stale_batch);
  install_.write_temp("$RETURN$.FIL", stale_return);
  const auto started = std::chrono::steady_clock::now();
  StartShell();

  const std::string message = " MAIN.MNU not found... See your network administrator ";
  ASSERT_TRUE(pane_.wait_for("MAIN.MNU not found")) << pane_.screen();
  ExpectText(25, Centred(message.size()), message, kItem);

  // Nobody presses a key: the message stays about 5 seconds, then the shell ends.
  std::optional<int> status = install_.exit_status(8000);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  ASSERT_TRUE(status) << "still running after 8 s";
  EXPECT_EQ(*status, 5) << "the exit code that tells the launcher there was no menu";
  EXPECT_GE(seconds, 4.0);
  EXPECT_LE(seconds, 6.5);
  // The screen is cleared; where the shell looked for the menu follows on
  // standard error.
  const std::string hint = "TAVPICK.EXE: MAIN.MNU was looked for in " + install_.menus_dir() + " (MENUFILE)";
  EXPECT_TRUE(pane_.wait_until([&](const std::string& shown) {
    return Joined(shown).find(hint) == 0 && Joined(shown).find_first_not_of(' ', hint.size()) == std::string::npos;
  })) << "the screen is not cleared:\n" << pane_.screen();
  EXPECT_EQ(install_.read_temp("$$MENU$$.BAT"), stale_batch);
  EXPECT_EQ(install_.read_temp("$RETURN$.FIL"), stale_return);
}

// The screen as a screen reader meets it: no shade, no frame piece, no clock.
bool HoldsShadeOrFrame(const std::string& screen) {
  // ░ ▒ ▓ are E2 96 91 to 93; the box-drawing pieces are E2 94 80 to E2 95 BF.
  for (std::size_t i = 0; i + 2 < screen.size(); ++i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(screen[i + k]); };
    if (b(0) != 0xE2) continue;
    if (b(1) == 0x96 && b(2) >= 0x91 && b(2) <= 0x93) return true;
    if (b(1) == 0x94 || b(1) == 0x95) return true;
  }
  return false;
}

TEST_F(ShellInTmux, ReaderModeRestsTheCursorOnTheHighlightedEntryWithoutShadesFramesOrClock) {
  before_ = "export TAVREADER=1";
  StartShell();
  ASSERT_TRUE(pane_.wait_for("Exit Now")) << pane_.screen();
  // The first letter of each slot's text: column 9 on the left, 45 on the right.
  struct Step {
    std::vector<std::string> keys;
    int row, col;
  };
  const Step steps[] = {
      {{}, 10, 9},          // slot A at the start
      {{"Down"}, 11, 9},    // B
      {{"Right"}, 11, 45},  // O
      {{"Up"}, 10, 45},     // N
      {{"Left"}, 10, 9},    // A
      {{"Up"}, 22, 45},     // round to Z
      {{"c"}, 10, 9},       // the sub-menu, on its slot A
      {{"Down"}, 11, 9},
      {{"Escape"}, 10, 9},  // back in the top menu, on slot A
  };
  for (const Step& step : steps) {
    const std::string where = std::to_string(step.col - 1) + "," + std::to_string(step.row - 1);
    SCOPED_TRACE("after " + (step.keys.empty() ? std::string("the start") : step.keys[0]) + ": row " +
                 std::to_string(step.row) + ", column " + std::to_string(step.col));
    if (!step.keys.empty()) pane_.keys(step.keys);
    EXPECT_TRUE(e2e::wait_until([&] { return pane_.format("#{cursor_x},#{cursor_y}") == where; }))
        << "the cursor is at " << pane_.format("#{cursor_x},#{cursor_y}") << " (from 0)\n" << pane_.screen();
    EXPECT_TRUE(Highlighted(step.row, step.col)) << pane_.screen();
  }
  // The clock would be drawn within a second of the menu.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  const std::string screen = pane_.screen();
  EXPECT_FALSE(HoldsShadeOrFrame(screen)) << screen;
  EXPECT_FALSE(std::regex_search(screen, std::regex("[0-9]:[0-5][0-9][ap]m"))) << "a clock shows\n" << screen;
  EXPECT_NE(screen.find("Sales Department"), std::string::npos) << "the texts stay\n" << screen;
  EXPECT_NE(screen.find("A. Word Processing"), std::string::npos) << screen;
}

}  // namespace
