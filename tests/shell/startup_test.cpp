// Start-up: header lines, colour scheme, the frame, version and date lines,
// the checks that end a run early, and the return to the previous menu.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/host/unfinished.h"
#include "scenario.h"
#include "tests/shell/expected.h"
#include "menu/headerlines.h"

namespace shell_test {
namespace {

const std::string kCopyright = "Copyright (c) 2026 Tavlo Developers";

// The text must have 50 characters or fewer: the difference is unsigned, so a longer one would
// wrap round to a huge count. "Building 4" gets 40 blanks.
std::string Pad50(const std::string& s) { return s + std::string(50 - s.size(), ' '); }

// The first two slashes split the tail: " /A/B/C" gives A and then B/C, the third slash being
// ordinary text. Blanks at the ends are cut, and a first line left empty brings in both defaults,
// whatever follows it.
TEST(ShellHeaderLines, CutFromTheCommandTail) {
  struct Case {
    std::string tail, line1, line2;
  } cases[] = {
      {" /" + Pad50("Sales Department") + " /" + Pad50("Building 4"), "Sales Department", "Building 4"},
      {"", " Tavlo Desk ", kCopyright},
      {"      ", " Tavlo Desk ", kCopyright},
      {" //Second", " Tavlo Desk ", kCopyright},  // empty line 1: both defaults, Second dropped
      {" /A/B/C", "A", "B/C"},
      {" /sales /x", "sales", "x"},
      {" /   / x ", " Tavlo Desk ", kCopyright},
      // Fewer than two "/": the text after a single "/" is line 1, line 2 empty;
      // without any "/" the defaults.
      {" /Only one", "Only one", ""},
      {" No slash at all", " Tavlo Desk ", kCopyright},
      {" / ", " Tavlo Desk ", kCopyright},
  };
  for (const Case& c : cases) {
    core::Text l1, l2;
    menu::HeaderLines(c.tail, l1, l2);
    EXPECT_EQ(std::string(l1.view()), c.line1) << "tail '" << c.tail << "'";
    EXPECT_EQ(std::string(l2.view()), c.line2) << "tail '" << c.tail << "'";
  }
}

// The single entry A is a program with a description. Tests that look at the return state press A,
// because a launch makes the shell write it.
class ShellStartup : public ShellScenario {
 protected:
  void SetUp() override {
    ShellScenario::SetUp();
    WriteMenu("MAIN.MNU", Menu({{'A', "Word Processing", "WP", "F:\\APPS\\WP", "Letters and reports"}}));
  }
};

// Rows 1 to 24 are compared cell by cell with the expected background, leaving out cells where the
// shell writes its own text. ASSERT stops at the first wrong cell, since a shifted frame could
// otherwise report up to 1920 of them.
TEST_F(ShellStartup, FrameMatchesTheBackgroundTableInBothSchemes) {
  for (const char* scheme : {"", "MONO"}) {
    SetUp();
    const bool mono = *scheme != 0;
    headless::set_env("TAVSCRN", scheme);
    // Replaces the fixture's menu, whose description would cover part of the shade on row 24.
    WriteMenu("MAIN.MNU", Menu({{'A', "Word Processing", "WP"}}));  // no description on row 24
    int shot = Snap();
    Key(0, scan::Alt('X'));
    ASSERT_EQ(Run(), 0);
    const Screen& s = Shot(shot);
    for (int row = 1; row <= 24; ++row)
      for (int col = 1; col <= 80; ++col) {
        if (WrittenOverBackground(row, col)) continue;
        Cell want = Background(row, col, mono);
        ASSERT_EQ(s.ch(row, col), want.ch) << scheme << " row " << row << " col " << col;
        ASSERT_EQ(s.attr(row, col), want.attr) << scheme << " row " << row << " col " << col;
      }
    EXPECT_EQ(s.ch(1, 1), kConfigurationSymbol);
    EXPECT_EQ(s.attr(1, 1), mono ? 0x0F : 0x03);
  }
}

// Case is ignored but nothing is trimmed: "MONO " with its blank is just another value and gives
// colour. Two cells tell the schemes apart, the highlighted slot 1 at row 10 and the frame at row
// 2.
TEST_F(ShellStartup, SchemeOnlyForMonoInAnyCase) {
  struct Case {
    const char* value;
    bool mono;
  } cases[] = {{"MONO", true}, {"mono", true}, {"Mono", true}, {"MONO ", false}, {"COLOR", false}, {"", false}};
  for (const Case& c : cases) {
    SetUp();
    headless::set_env("TAVSCRN", c.value);
    int shot = Snap();
    Key(0, scan::Alt('X'));
    Run();
    const Screen& s = Shot(shot);
    EXPECT_EQ(s.attr(10, 9), c.mono ? 0x70 : 0x74) << "highlight, TAVSCRN '" << c.value << "'";
    EXPECT_EQ(s.attr(2, 4), c.mono ? 0x0F : 0x70) << "frame, TAVSCRN '" << c.value << "'";
  }
}

// A monochrome display would show the colour scheme's bar as dim text: it
// gets the monochrome scheme unless TAVSCRN says otherwise.
TEST_F(ShellStartup, MonochromeDisplayTakesTheMonoSchemeUnlessTavscrnIsSet) {
  struct Case {
    pc::Adapter adapter;
    const char* value;  // nullptr: not set
    bool mono;
  } cases[] = {
      {pc::Adapter::Mono, nullptr, true},   {pc::Adapter::Mono, "COLOR", false}, {pc::Adapter::Mono, "", false},
      {pc::Adapter::Mono, "mono", true},    {pc::Adapter::Colour, nullptr, false},
  };
  for (const Case& c : cases) {
    SetUp();
    headless::set_adapter(c.adapter);
    // An empty value is not the same as none: on a monochrome display an empty TAVSCRN gives the
    // colour scheme, a missing one the mono scheme. So nullptr must skip set_env.
    if (c.value != nullptr) headless::set_env("TAVSCRN", c.value);
    int shot = Snap();
    Key(0, scan::Alt('X'));
    Run();
    const std::string what = std::string(c.adapter == pc::Adapter::Mono ? "mono" : "colour") + " display, TAVSCRN " +
                             (c.value != nullptr ? "'" + std::string(c.value) + "'" : "unset");
    EXPECT_EQ(Shot(shot).attr(10, 9), c.mono ? 0x70 : 0x74) << "highlight, " << what;
    EXPECT_EQ(Shot(shot).attr(2, 4), c.mono ? 0x0F : 0x70) << "frame, " << what;
  }
}

TEST_F(ShellStartup, HeaderVersionAndDateLines) {
  headless::set_command_tail(" /" + Pad50("Sales Department") + " /" + Pad50("Building 4"));
  int shot = Snap();
  Key(0, scan::Alt('X'));
  Run();
  const Screen& s = Shot(shot);
  EXPECT_EQ(s.text(3, Centred(16), 16), "Sales Department");
  EXPECT_EQ(s.attr(3, Centred(16)), 0x70);
  EXPECT_EQ(s.text(4, Centred(10), 10), "Building 4");
  EXPECT_EQ(s.text(5, Centred(kVersionText.size()), kVersionText.size()), kVersionText);
  EXPECT_EQ(s.attr(5, Centred(kVersionText.size())), kColourRoles.version);
  // The machine's date is Saturday, the 25th of December 1993.
  EXPECT_EQ(s.text(5, 6, 8), "Saturday");
  // The date has 17 characters, so it fills columns 59 to 75 and leaves 76 blank.
  EXPECT_EQ(s.text(5, 59, 17), "December 25, 1993");
  EXPECT_EQ(s.attr(5, 59), 0x71);
  EXPECT_EQ(s.attr(5, 75), 0x71);
  EXPECT_EQ(s.ch(5, 76), ' ');
}

TEST_F(ShellStartup, DefaultHeaderLinesForABlankTail) {
  headless::set_command_tail("   ");
  int shot = Snap();
  Key(0, scan::Alt('X'));
  Run();
  const Screen& s = Shot(shot);
  // The blanks round the default line are part of its text, so it is centred as 12 columns, not
  // 10.
  EXPECT_EQ(s.text(3, Centred(12), 12), " Tavlo Desk ");
  EXPECT_EQ(s.text(4, Centred(kCopyright.size()), kCopyright.size()), kCopyright);
}

TEST_F(ShellStartup, MenuScreenAfterStartUp) {
  int shot = Snap();
  Key(0, scan::Alt('X'));
  Run();
  const Screen& s = Shot(shot);
  EXPECT_EQ(s.text(8, Centred(9), 9), "Main Menu");
  EXPECT_EQ(s.attr(8, Centred(9)), kTitle);
  // The item field is 30 columns wide whatever the text's length: 15 characters and 15 blanks
  // here, all in the highlight colour.
  EXPECT_EQ(s.text(10, 9, 30), "Word Processing" + std::string(15, ' '));
  EXPECT_EQ(s.attr(10, 9), kHighlight);
  EXPECT_EQ(s.attr(11, 9), kItem) << "empty slots paint 30 blanks in the item colour";
  const std::string description = " Letters and reports ";
  EXPECT_EQ(s.text(24, Centred(description.size()), description.size()), description);
  EXPECT_EQ(s.ch(24, 1), 0xB0);
  EXPECT_EQ(s.text(25, kBottomBarCol, kBottomBar.size()), kBottomBar);
  EXPECT_EQ(s.attr(25, 18), kItem);
  EXPECT_EQ(s.attr(25, 24), kTitle);
  // The hour is led by a blank, not a zero, which makes 7 columns.
  EXPECT_EQ(s.text(1, 71, 7), " 8:00am") << "the clock";
  EXPECT_EQ(s.attr(1, 72), kItem);
}

TEST_F(ShellStartup, MissingMainMenuShowsMessageAndEndsCleanly) {
  std::remove(headless::host_path("C:\\MENUS\\MAIN.MNU").c_str());
  // A normal start deletes the batch and uses up the return file. Here both must come through
  // unchanged, so the check for the top menu has to stay ahead of those steps.
  WriteHost("C:\\TEMP\\$$MENU$$.BAT", "echo stale\r\n");
  WriteHost("C:\\TEMP\\$RETURN$.FIL", "x\r\n");
  int shot = Snap(1000);
  ASSERT_EQ(Run(), host::kUnfinished) << "no menu to show, which the launcher is told";
  const std::string_view message = kMainMenuMissing;
  EXPECT_EQ(Shot(shot).text(25, Centred(message.size()), message.size()), message);
  EXPECT_EQ(Shot(shot).attr(25, Centred(message.size())), kItem);
  EXPECT_GE(headless::now_ms(), 5000u);
  EXPECT_LT(headless::now_ms(), 5200u) << "ends after 5 seconds";
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(headless::row_text(row), std::string(80, ' '));
  EXPECT_EQ(ReadHost("C:\\TEMP\\$$MENU$$.BAT"), "echo stale\r\n");
  EXPECT_EQ(ReadHost("C:\\TEMP\\$RETURN$.FIL"), "x\r\n");
  EXPECT_EQ(headless::failure(), "") << "an ending of the shell's own, not a failure to start";
  EXPECT_EQ(headless::hints(), std::vector<std::string>{"MAIN.MNU was looked for in C:\\MENUS (MENUFILE)"});
}

TEST_F(ShellStartup, MissingMainMenuWithMenufileUnsetSaysWhereItLooked) {
  // The fixture's MAIN.MNU lies in C:\MENUS, so a search in the root of C: misses it and the file
  // need not be removed.
  headless::unset_env("MENUFILE");
  ASSERT_EQ(Run(), host::kUnfinished);
  EXPECT_EQ(headless::hints(),
            std::vector<std::string>{"MENUFILE is not set, so MAIN.MNU was looked for in the root folder of drive C:"});
}

// A menu folder that is not there: the same message on the screen, and the
// hint says why beyond the file's not being there.
TEST_F(ShellStartup, MissingMenuFolderIsNamedWithTheReason) {
  // This folder is never made, so the hint ends with a reason that a missing file alone does not
  // get.
  headless::set_env("MENUFILE", "C:\\NOWHERE");
  ASSERT_EQ(Run(), host::kUnfinished);
  EXPECT_EQ(headless::hints(), std::vector<std::string>{"MAIN.MNU was looked for in C:\\NOWHERE (MENUFILE): no such folder"});
}

TEST_F(ShellStartup, MissingMainMenuMessageEndsAtAKey) {
  std::remove(headless::host_path("C:\\MENUS\\MAIN.MNU").c_str());
  // A key cuts the 5 second wait short; the end is due within 200 ms of it.
  uint32_t at = Key('x');
  ASSERT_EQ(Run(), host::kUnfinished);
  EXPECT_LT(headless::now_ms(), at + 200);
}

// A setting that stops the shell is a failure to start: the message on
// row 25, then exit code 1 with the reason for the host to give.
TEST_F(ShellStartup, RefusedSettingsEndTheRunBeforeAnyFileIsTouched) {
  // With the drive and backslash in front this makes 253 characters, more than the shell takes for
  // a DOS path. Two cases hold it by reference, so it has to outlive their calls.
  const std::string too_long(250, 'X');
  // These runs return 1 and leave a reason in failure(), where a missing top menu returns
  // kUnfinished and leaves failure() empty.
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::string message_part;
    std::string reason;
  } cases[] = {
      {"TAVKEY", [] { headless::set_env("TAVKEY", "short"); }, "TAVKEY",
       "TAVKEY must hold 21 different characters of codes 33 to 126"},
      {"MENUTEMP open to others",
       [] { std::filesystem::permissions(headless::host_path("C:\\TEMP"), std::filesystem::perms::all); }, "MENUTEMP",
       "MENUTEMP C:\\TEMP can be written by other users"},
      {"MENUFILE too long", [&] { headless::set_env("MENUFILE", "C:\\" + too_long); }, "too long",
       "MENUFILE is too long for a DOS path"},
      {"MENUTEMP too long", [&] { headless::set_env("MENUTEMP", "C:\\" + too_long); }, "too long",
       "MENUTEMP is too long for a DOS path"},
  };
  for (Case& c : cases) {
    SetUp();
    // Comes after SetUp, so that the change applies to the scenario this case is about to run, and
    // before Run, because the shell checks these settings at start-up.
    c.arrange();
    WriteHost("C:\\TEMP\\$$MENU$$.BAT", "echo stale\r\n");
    int shot = Snap(1000);
    ASSERT_EQ(Run(), 1) << c.what;
    EXPECT_EQ(headless::failure(), c.reason) << c.what;
    EXPECT_NE(Shot(shot).row(25).find(c.message_part), std::string::npos) << c.what << ": " << Shot(shot).row(25);
    EXPECT_GE(headless::now_ms(), 5000u) << c.what;
    EXPECT_EQ(headless::row_text(10), std::string(80, ' ')) << c.what;
    // A normal start would have deleted this batch, so finding it shows that the run stopped
    // before that step.
    EXPECT_TRUE(Exists("C:\\TEMP\\$$MENU$$.BAT")) << c.what;
  }
}

TEST_F(ShellStartup, StaleBatchDeletedAtStart) {
  WriteHost("C:\\TEMP\\$$MENU$$.BAT", "echo stale\r\n");
  // Checked 200 ms into the run and not after it: leaving the menu deletes the hand-off files too,
  // so a later look could not tell the two deletions apart.
  Do(Wait(0) + 200, [this] { EXPECT_FALSE(Exists("C:\\TEMP\\$$MENU$$.BAT")); });
  Key(0, scan::Alt('X'));
  Run();
}

TEST_F(ShellStartup, ReturnStateReopensMenuWithHighCharactersBlanked) {
  WriteMenu("ACCOUNT.MNU", Menu({{'A', "Ledger", "LEDGER"}}, "MAIN.MNU", "Main Menu"));
  // Each text scrambled on its own; the title's two characters of code 128
  // and more stay high after unscrambling.
  WriteHost("C:\\TEMP\\$RETURN$.FIL", Scrambled(" ACCOUNT.MNU ") + "\r\n" + Scrambled("Accounting\xC8\xFF") + "\r\n" +
                                          Scrambled("C:") + "\r\n" + Scrambled("\\") + "\r\n");
  int shot = Snap();
  // Deleted once read, while the menu is still up (Alt-X deletes it anyway).
  bool deleted_while_shown = false;
  // The flag starts as false, so the test also fails if this step is never reached.
  Do(now(), [&] { deleted_while_shown = !Exists("C:\\TEMP\\$RETURN$.FIL"); });
  Key(0, scan::Alt('X'));
  Run();
  const Screen& s = Shot(shot);
  // The two high characters become blanks and do not count for the centring: the title sits as 10
  // characters with a blank on either side. Centred as 12 it would begin one column further left.
  EXPECT_EQ(s.text(8, Centred(10) - 1, 12), " Accounting ");
  EXPECT_EQ(s.text(10, 9, 6), "Ledger");
  EXPECT_TRUE(deleted_while_shown);
}

TEST_F(ShellStartup, ReturnStateLineWithAScrambledLineFeed) {
  // A title character of code 128 or more that scrambles to an LF (10) stays
  // in its line: it becomes a blank, and the home drive and directory are
  // still lines 3 and 4.
  EXPECT_EQ(pc::make_dir("C:\\WORK", pc::Access::Shared), pc::kOk);
  WriteMenu("ACCOUNT.MNU", Menu({{'A', "Ledger", "LEDGER"}}, "MAIN.MNU", "Main Menu"));
  // XOR with a key character below 128 leaves the top bit of 0x8A set, so the title character is
  // 128 or more. A key character of 0x41, for example, would give 0xCB.
  const std::string title = "Acc" + std::string(1, static_cast<char>(0x8A ^ static_cast<unsigned char>(key_[3]))) + "ts";
  // Stops the test here if scrambling no longer yields the line feed, since the rest would then
  // prove nothing.
  ASSERT_EQ(Scrambled(title)[3], '\n');
  // A reader that split at a bare LF would cut the title in two and take its last two characters
  // for the home drive.
  WriteHost("C:\\TEMP\\$RETURN$.FIL", Scrambled("ACCOUNT.MNU") + "\r\n" + Scrambled(title) + "\r\n" +
                                          Scrambled("C:") + "\r\n" + Scrambled("\\WORK") + "\r\n");
  int shot = Snap();
  Key('A');  // launches, writing the state read at start-up
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Shot(shot).text(8, Centred(6), 6), "Acc ts");
  // The current directory was never changed to C:\WORK, so \WORK in the state written at launch
  // can only come from the file.
  EXPECT_EQ(ReturnState(), (std::vector<std::string>{"ACCOUNT.MNU", "Acc ts", "C:", "\\WORK"}));
}

TEST_F(ShellStartup, ShortReturnStateFileNeverFails) {
  // Missing lines count as empty texts: an empty name opens the top menu, an
  // empty title stays empty, the home drive and directory come from the
  // current ones.
  struct Case {
    // The cases hold none, one and two of the four lines. An empty name falls back to MAIN.MNU,
    // hence "Word Processing" in slot 1.
    std::string bytes;
    std::string title;
    std::string slot1;
  } cases[] = {
      {"", "", "Word Processing"},
      {Scrambled("ACCOUNT.MNU") + "\r\n", "", "Ledger"},
      {Scrambled("ACCOUNT.MNU") + "\r\n" + Scrambled("Accounting") + "\r\n", "Accounting", "Ledger"},
  };
  for (const Case& c : cases) {
    SetUp();
    WriteMenu("ACCOUNT.MNU", Menu({{'A', "Ledger", "LEDGER"}}, "MAIN.MNU", "Main Menu"));
    WriteHost("C:\\TEMP\\$RETURN$.FIL", c.bytes);
    int shot = Snap();
    Key('A');  // launches
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Shot(shot).text(10, 9, c.slot1.size()), c.slot1);
    // Compares all 72 columns: blanks up to the centred start, the title, then blanks for the
    // rest. An empty title makes 72 blanks, so a title filled in by the shell would show.
    EXPECT_EQ(Shot(shot).text(8, 5, 72), std::string(Centred(c.title.size()) - 5, ' ') + c.title +
                                             std::string(72 - (Centred(c.title.size()) - 5) - c.title.size(), ' '));
    std::vector<std::string> state = ReturnState();
    // The state written at launch has all 4 lines again, however short the file read was. ASSERT
    // guards the indexing below.
    ASSERT_EQ(state.size(), 4u);
    EXPECT_EQ(state[2], "C:");
    EXPECT_EQ(state[3], "\\");
  }
}

TEST_F(ShellStartup, HomeDriveAndDirectoryFromWhereTheShellStarted) {
  EXPECT_EQ(pc::make_dir("C:\\MENU", pc::Access::Shared), pc::kOk);
  // D: is mapped so that the MENU folder made on C: is also D:\MENU. Drives count from 0, so 3
  // selects D:.
  headless::map_drive('D', headless::host_root());
  pc::select_drive(3);
  EXPECT_EQ(pc::change_dir("D:\\MENU"), pc::kOk);
  // There is no return file at start-up here, so the state written by this launch holds the drive
  // and directory that were current when the shell started.
  Key('A');
  Run();
  std::vector<std::string> state = ReturnState();
  ASSERT_EQ(state.size(), 4u);
  EXPECT_EQ(state[2], "D:");
  EXPECT_EQ(state[3], "\\MENU");
}

}  // namespace
}  // namespace shell_test
