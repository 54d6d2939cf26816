// tavkeys in a real terminal (tmux): the keys of the PC key table arrive with
// their BIOS codes, raw mouse reports become presses in the right cell, and
// the program's command line and error paths behave without a terminal.
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/tmux_pane.h"

namespace {

struct KeyCase {
  std::vector<std::string> sent;  // tmux key names, sent together
  int ascii;
  int scan;
};

// The PC BIOS codes of the keys a Tavlo program tests, and the rest of the
// cursor and function keys, Alt-letters and Ctrl-letters.
const KeyCase kKeys[] = {
    {{"Up"}, 0, 72},      {{"Down"}, 0, 80},    {{"Left"}, 0, 75},  {{"Right"}, 0, 77},
    {{"Home"}, 0, 71},    {{"End"}, 0, 79},     {{"PPage"}, 0, 73}, {{"NPage"}, 0, 81},
    {{"IC"}, 0, 82},      {{"DC"}, 0, 83},      {{"F1"}, 0, 59},    {{"F2"}, 0, 60},
    {{"F3"}, 0, 61},      {{"F4"}, 0, 62},      {{"F5"}, 0, 63},    {{"F6"}, 0, 64},
    {{"F7"}, 0, 65},      {{"F8"}, 0, 66},      {{"F9"}, 0, 67},    {{"F10"}, 0, 68},
    {{"M-x"}, 0, 45},     {{"M-m"}, 0, 50},     {{"M-c"}, 0, 46},   {{"M-h"}, 0, 35},
    {{"M-q"}, 0, 16},     {{"M-a"}, 0, 30},     {{"M-z"}, 0, 44},   {{"M-p"}, 0, 25},
    {{"M-l"}, 0, 38},     {{"M-X"}, 0, 45},     {{"Escape", "x"}, 0, 45}, {{"Escape", "m"}, 0, 50},
    {{"Enter"}, 13, 28},  {{"BSpace"}, 8, 14},  {{"C-h"}, 8, 14},   {{"Tab"}, 9, 15},
    {{"a"}, 97, 30},      {{"Z"}, 90, 44},      {{"1"}, 49, 2},     {{"9"}, 57, 10},
    {{"0"}, 48, 11},      {{"Space"}, 32, 57},  {{"C-a"}, 1, 30},   {{"C-u"}, 21, 22},
    {{"Escape"}, 27, 1},  {{"q"}, 113, 16},
};

std::string key_text(int ascii, int scan) {
  char text[8];
  if (ascii == 0) {
    std::snprintf(text, sizeof text, "00 %02X", scan);
  } else {
    std::snprintf(text, sizeof text, "%02X", ascii);
  }
  return text;
}

std::string key_line(unsigned number, int ascii, int scan) {
  char line[80];
  std::snprintf(line, sizeof line, "%5u  key  ascii %-3d scan %-3d text %-6s", number, ascii, scan, key_text(ascii, scan).c_str());
  return line;
}

std::string mouse_line(unsigned number, const char* button, int presses, int row, int col) {
  char line[80];
  std::snprintf(line, sizeof line, "%5u  mouse %-5s presses %d  cell %d,%d", number, button, presses, row, col);
  return line;
}

class TavkeysTest : public ::testing::Test {
 protected:
  TavkeysTest() : pane_(::testing::UnitTest::GetInstance()->current_test_info()->name()) {}

  void SetUp() override {
    ASSERT_TRUE(pane_.start("timeout --foreground 60 " + e2e::build_bin("tavkeys") + "; echo ended $?; sleep 30"));
    ASSERT_TRUE(pane_.wait_for("Press keys; Esc twice in a row ends")) << pane_.screen();
  }

  e2e::TmuxPane pane_;
};

TEST_F(TavkeysTest, KeysOfThePcTableArriveWithTheirCodes) {
  unsigned number = 0;
  for (const KeyCase& k : kKeys) {
    SCOPED_TRACE(k.sent.front() + (k.sent.size() > 1 ? " " + k.sent.back() : ""));
    pane_.keys(k.sent);
    std::string expected = key_line(++number, k.ascii, k.scan);
    EXPECT_TRUE(pane_.wait_for(expected)) << "expected: " << expected << "\n" << pane_.screen();
  }
}

struct NameCase {
  std::vector<std::string> sent;  // tmux key names, sent together
  int ascii;
  int scan;
  const char* name;  // what the line calls the key
};

// Each kind of name: plain, Shift, Ctrl and Alt forms of the cursor and
// function keys, Alt with digits and signs, and the control keys.
const NameCase kNames[] = {
    {{"Up"}, 0, 72, "Up"},          {{"F11"}, 0, 133, "F11"},         {{"S-F1"}, 0, 84, "Shift-F1"},
    {{"S-F11"}, 0, 135, "Shift-F11"}, {{"C-F5"}, 0, 98, "Ctrl-F5"},   {{"M-F12"}, 0, 140, "Alt-F12"},
    {{"C-Left"}, 0, 115, "Ctrl-Left"}, {{"M-Up"}, 0, 152, "Alt-Up"},  {{"M-1"}, 0, 120, "Alt-1"},
    {{"M-0"}, 0, 129, "Alt-0"},     {{"M--"}, 0, 130, "Alt-minus"},   {{"BTab"}, 0, 15, "Shift-Tab"},
    {{"M-x"}, 0, 45, "Alt-X"},      {{"C-a"}, 1, 30, "Ctrl-A"},       {{"Space"}, 32, 57, "Space"},
    {{"Enter"}, 13, 28, "Enter"},   {{"a"}, 97, 30, "'a'"},
};

TEST_F(TavkeysTest, KeysShowTheirNames) {
  unsigned number = 0;
  for (const NameCase& k : kNames) {
    SCOPED_TRACE(k.name);
    pane_.keys(k.sent);
    std::string expected = key_line(++number, k.ascii, k.scan) + " " + k.name;
    EXPECT_TRUE(pane_.wait_for(expected)) << "expected: " << expected << "\n" << pane_.screen();
  }
}

TEST_F(TavkeysTest, EscTwiceInARowEndsAndLeavesThePicture) {
  pane_.keys({"Escape"});
  ASSERT_TRUE(pane_.wait_for(key_line(1, 27, 1)));
  pane_.keys({"a"});
  ASSERT_TRUE(pane_.wait_for(key_line(2, 97, 30)));
  pane_.keys({"Escape"});
  ASSERT_TRUE(pane_.wait_for(key_line(3, 27, 1)));
  pane_.keys({"Escape"});
  ASSERT_TRUE(pane_.wait_for("ended 0")) << pane_.screen();
  std::string screen = pane_.screen();
  EXPECT_NE(screen.find("Press keys; Esc twice in a row ends"), std::string::npos) << "the last picture stays\n" << screen;
  EXPECT_EQ(pane_.format("#{alternate_on}"), "0");
  EXPECT_EQ(pane_.format("#{cursor_flag}"), "1");
  EXPECT_EQ(pane_.format("#{mouse_sgr_flag}"), "0");
}

std::string x10(int button, int col, int row) {
  return std::string("\x1b[M") + static_cast<char>(32 + button) + static_cast<char>(32 + col) + static_cast<char>(32 + row);
}

TEST_F(TavkeysTest, MouseReportsGiveButtonCountAndCell) {
  // SGR reports: press (M) and release (m), column then row, from 1.
  pane_.literal("\x1b[<0;10;5M\x1b[<0;10;5m");
  EXPECT_TRUE(pane_.wait_for(mouse_line(1, "left", 1, 5, 10))) << pane_.screen();
  pane_.literal("\x1b[<2;3;4M\x1b[<2;3;4m");
  EXPECT_TRUE(pane_.wait_for(mouse_line(2, "right", 1, 4, 3))) << pane_.screen();
  pane_.literal("\x1b[<0;80;25M\x1b[<0;80;25m");
  EXPECT_TRUE(pane_.wait_for(mouse_line(3, "left", 1, 25, 80))) << pane_.screen();
  pane_.literal("\x1b[<0;1;1M\x1b[<0;1;1m");
  EXPECT_TRUE(pane_.wait_for(mouse_line(4, "left", 1, 1, 1))) << pane_.screen();
  // Motion and the wheel are no presses; the middle button is never counted.
  pane_.literal("\x1b[<32;30;10M\x1b[<64;30;10M\x1b[<1;30;10M\x1b[<1;30;10m");
  // The old byte form of the report.
  pane_.literal(x10(0, 12, 6) + x10(3, 12, 6));
  EXPECT_TRUE(pane_.wait_for(mouse_line(5, "left", 1, 6, 12))) << pane_.screen();
  EXPECT_EQ(pane_.screen().find("    6  "), std::string::npos) << pane_.screen();
}

// The four reports of a double click in one read, as a slow link delivers
// them, still reach the program as two presses, one poll after the other;
// the clicks of the next burst land each on their own cell.
TEST_F(TavkeysTest, TwoClicksInOneReadArriveAsTwoPresses) {
  pane_.literal("\x1b[<0;20;7M\x1b[<0;20;7m\x1b[<0;20;7M\x1b[<0;20;7m");
  EXPECT_TRUE(pane_.wait_for(mouse_line(2, "left", 1, 7, 20))) << pane_.screen();
  EXPECT_NE(pane_.screen().find(mouse_line(1, "left", 1, 7, 20)), std::string::npos) << pane_.screen();
  pane_.literal("\x1b[<0;3;4M\x1b[<0;3;4m\x1b[<2;9;8M\x1b[<2;9;8m");
  EXPECT_TRUE(pane_.wait_for(mouse_line(4, "right", 1, 8, 9))) << pane_.screen();
  EXPECT_NE(pane_.screen().find(mouse_line(3, "left", 1, 4, 3)), std::string::npos) << pane_.screen();
}

TEST(TavkeysCommandLine, HelpAndVersionPrintWithoutATerminal) {
  e2e::Shell version = e2e::run("timeout 5 " + e2e::build_bin("tavkeys") + " --version </dev/null 2>&1");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output, "tavkeys 1.24.0\n");
  e2e::Shell help = e2e::run("timeout 5 " + e2e::build_bin("tavkeys") + " --help </dev/null 2>&1");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("Usage: tavkeys"), std::string::npos);
  EXPECT_EQ(help.output.find('\x1b'), std::string::npos) << "no terminal codes in the help";
  e2e::Shell wrong = e2e::run("timeout 5 " + e2e::build_bin("tavkeys") + " --colour </dev/null 2>&1");
  EXPECT_NE(wrong.status, 0);
  EXPECT_NE(wrong.output.find("--help"), std::string::npos);
}

TEST(TavkeysCommandLine, NoTerminalGivesAMessageAndExitCodeOne) {
  e2e::Shell r = e2e::run("timeout 5 " + e2e::build_bin("tavkeys") + " </dev/null 2>&1 >/dev/null");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("needs a terminal"), std::string::npos) << r.output;
}

struct TermCase {
  const char* name;
  const char* env;      // how the pane's TERM is changed before the program starts
  const char* message;  // part of the expected message
};

void PrintTo(const TermCase& c, std::ostream* out) { *out << c.name; }

class TavkeysTermTest : public ::testing::TestWithParam<TermCase> {};

TEST_P(TavkeysTermTest, BadTerminalTypeGivesAMessageAndExitCodeOne) {
  const TermCase& c = GetParam();
  std::string dir = e2e::run("mktemp -d").output;
  dir.pop_back();
  e2e::TmuxPane pane(std::string("term-") + c.name);
  std::string script = std::string(c.env) + " timeout --foreground 10 " + e2e::build_bin("tavkeys") + " 2>" + dir + "/err; echo $? >" + dir +
                       "/status; sleep 30";
  ASSERT_TRUE(pane.start(script));
  std::string status;
  for (int i = 0; i < 100 && status.empty(); ++i) {
    e2e::run("sleep 0.05");
    status = e2e::run("cat " + dir + "/status 2>/dev/null").output;
  }
  EXPECT_EQ(status, "1\n");
  std::string err = e2e::run("cat " + dir + "/err").output;
  EXPECT_NE(err.find(c.message), std::string::npos) << err;
  e2e::run("rm -rf " + e2e::quoted(dir));
}

INSTANTIATE_TEST_SUITE_P(Terminals, TavkeysTermTest,
                         ::testing::Values(TermCase{"unset", "env -u TERM", "TERM is not set"},
                                           TermCase{"unknown", "env TERM=no-such-terminal-type", "unknown terminal type no-such-terminal-type"},
                                           TermCase{"dumb", "env TERM=dumb", "cannot place the cursor"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
