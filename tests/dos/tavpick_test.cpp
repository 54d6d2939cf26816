// TAVPICK.EXE in DOSBox: the start-up screen cell by cell on a colour and on
// a monochrome adapter (in DOSBox-X too), the clock from the timer tick, the help box, menus,
// keys and clicks, passwords, the parameter prompt and the editor hand-off.
// Screens are compared with the shell's tables; the hand-off files with
// those the same shell writes on the headless machine for the same input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/dos/emulators.h"
#include "tests/dos/shell_fixture.h"
#include "tests/shell/expected.h"

namespace dos_test {
namespace {

using shell_test::Background;
using shell_test::Centred;
using shell_test::Entry;
using shell_test::Roles;
using shell_test::Screen;

// Expected text of rows 3 and 4. It has to match the two parts of the default command tail in
// ShellRun, " /Sales Department /Building 4", so a change to that tail needs the same change here.
const std::string kHeader1 = "Sales Department", kHeader2 = "Building 4";

// Fills text with trailing blanks to the width of a menu slot: "Ledger" has 6 characters, so a
// width of 30 adds 24 blanks. The text must not be longer than width, because the unsigned
// subtraction would wrap round to a huge count.
std::string Padded(const std::string& text, size_t width) { return text + std::string(width - text.size(), ' '); }

// The main menu gives the tests one entry for each way of launching: B pauses afterwards, C opens
// a sub-menu, D asks for a parameter and E for a password. The letter fixes the slot, so N stands
// in slot 14 at the top of the right column, and the slots between E and N stay empty. Screen
// positions in the tests depend on these letters.
class DosTavpick : public DosShell {
 protected:
  void SetUp() override {
    DosShell::SetUp();
    Menus({{"MAIN.MNU", Menu({{'A', "Word Processing", "WP", "F:\\APPS\\WP", "Letters and reports"},
                              {'B', "Spreadsheet", "CALC", "C:\\APPS\\CALC", "Budgets", "Y"},
                              {'C', "Accounting", "ACCOUNT.MNU", "[menu]", "Ledgers and payroll"},
                              {'D', "Report", "REPORT", "D:\\REPORTS", "", "N", "Y", "File to print"},
                              {'E', "Payroll", "PAY", "E:\\PAY", "Wages", "N", "N", "", "SECRET"},
                              {'N', "Electronic Mail", "MAIL", "C:\\MAIL"}})},
           {"ACCOUNT.MNU", Menu({{'A', "Ledger", "LEDGER", "E:\\BOOKS", "The books"}, {'B', "Invoices", "INV", "E:\\INV"}},
                                "MAIN.MNU", "Main Menu")}});
  }
};

// The start-up screen against the tables: the background everywhere it is
// not written over, and every text the start-up and the menu put on it,
// the clock showing this text.
void ExpectStartUpScreen(const Snapshot& snapshot, bool mono_scheme, const std::string& clock) {
  const Screen s = AsScreen(snapshot);
  const Roles& roles = mono_scheme ? shell_test::kMonoRoles : shell_test::kColourRoles;
  for (int row = 1; row <= 24; ++row)
    for (int col = 1; col <= 80; ++col) {
      // Row 24 is left out because the description is written over its shade; it gets its own
      // checks further down. Cells that start-up text covers are checked one text at a time.
      if (shell_test::WrittenOverBackground(row, col) || row == 24) continue;
      const shell_test::Cell want = Background(row, col, mono_scheme);
      // A fatal check, so that a wrong screen reports its first bad cell and not up to 1,840 of
      // them. It returns from this function alone; the calling test goes on with its other checks.
      ASSERT_EQ(s.ch(row, col), want.ch) << "row " << row << " column " << col;
      ASSERT_EQ(s.attr(row, col), want.attr) << "row " << row << " column " << col;
    }
  EXPECT_EQ(s.ch(1, 1), shell_test::kConfigurationSymbol);
  EXPECT_EQ(s.attr(1, 1), roles.shade);
  EXPECT_EQ(s.text(1, shell_test::kClockCol, shell_test::kClockCells), clock);
  // The second cell of the clock is the one looked at, since the first is a blank for a time such
  // as " 8:00am".
  EXPECT_EQ(s.attr(1, shell_test::kClockCol + 1), roles.item);
  EXPECT_EQ(s.text(3, Centred(kHeader1.size()), kHeader1.size()), kHeader1);
  EXPECT_EQ(s.attr(3, Centred(kHeader1.size())), roles.header);
  EXPECT_EQ(s.text(4, Centred(kHeader2.size()), kHeader2.size()), kHeader2);
  const std::string_view version = shell_test::kVersionText;
  EXPECT_EQ(s.text(5, Centred(version.size()), version.size()), version);
  EXPECT_EQ(s.attr(5, Centred(version.size())), roles.version);
  // Weekday and date are fixed here, so a ClockSetting used with this function may change the time
  // but must stay on December 25, 1993.
  EXPECT_EQ(s.text(5, 6, 8), "Saturday");
  EXPECT_EQ(s.text(5, 59, 17), "December 25, 1993");
  // The date has 17 characters from column 59, so column 75 is its last one.
  EXPECT_EQ(s.attr(5, 75), roles.version);
  EXPECT_EQ(s.text(8, Centred(9), 9), "Main Menu");
  EXPECT_EQ(s.attr(8, Centred(9)), roles.title);
  EXPECT_EQ(s.text(10, 9, 30), Padded("Word Processing", 30));
  EXPECT_EQ(s.attr(10, 9), roles.highlight);
  // A slot is 30 cells wide, columns 9 to 38. Checking both ends shows that the highlight covers
  // the trailing blanks too and does not stop after the text.
  EXPECT_EQ(s.attr(10, 38), roles.highlight);
  EXPECT_EQ(s.text(12, 9, 30), Padded("Accounting", 30));
  EXPECT_EQ(s.attr(12, 9), roles.item);
  EXPECT_EQ(s.text(10, 45, 30), Padded("Electronic Mail", 30));
  // Each column of the menu has 13 slots on rows 10 to 22, so row 22 at column 45 is slot 26,
  // which has no entry in this menu.
  EXPECT_EQ(s.text(22, 45, 30), std::string(30, ' ')) << "empty slots paint blanks";
  EXPECT_EQ(s.attr(22, 45), roles.item);
  const std::string description = " Letters and reports ";
  EXPECT_EQ(s.text(24, Centred(description.size()), description.size()), description);
  EXPECT_EQ(s.attr(24, Centred(description.size())), roles.item);
  for (int col = 1; col < Centred(description.size()); ++col) {
    EXPECT_EQ(s.ch(24, col), 0xB0) << "the shade row around the description, column " << col;
    EXPECT_EQ(s.attr(24, col), roles.shade);
  }
  EXPECT_EQ(s.text(25, shell_test::kBottomBarCol, shell_test::kBottomBar.size()), shell_test::kBottomBar);
  EXPECT_EQ(s.attr(25, shell_test::kExitLabel.first_col), roles.item) << "the labels in the item colour";
  EXPECT_EQ(s.attr(25, shell_test::kBottomBarCol + 8), roles.title) << "the bar in the title colour";
  EXPECT_EQ(s.ch(25, 1), ' ');
  EXPECT_TRUE(snapshot.cursor_hidden()) << "the cursor is made invisible at start";
}

TEST_F(DosTavpick, StartUpScreenCellByCellOnColourAndMonochromeAdapters) {
  constexpr ClockSetting kMorning{1993, 12, 25, 8, 0, 0}, kEvening{1993, 12, 25, 20, 58, 0};
  // The scheme and the adapter are separate flags because TAVSCRN can ask for colours on a
  // monochrome adapter and the reverse. The clock and clock_text belong together: a case that sets
  // one must set the other.
  struct Case {
    std::string machine, scheme;
    bool mono_scheme, mono_adapter;
    Mouse mouse = Mouse::Fed;
    EmulatorCase emulator = kDosbox;
    ClockSetting clock = kMorning;
    std::string clock_text = " 8:00am";
  } cases[] = {
      {"svga_s3", "", false, false},
      {"svga_s3", "mono", true, false},
      {"hercules", "MONO", true, true},
      {"hercules", "", true, true},  // TAVSCRN not set: the monochrome scheme of a monochrome display
      {"hercules", "COLOR", false, true},
      {"svga_s3", "", false, false, Mouse::None},
      {"svga_s3", "", false, false, Mouse::Fed, kDosboxX},
      {"hercules", "MONO", true, true, Mouse::Fed, kDosboxX},
      // The top-left cell while the clock shows a time of two digits and pm.
      {"svga_s3", "", false, false, Mouse::Fed, kDosbox, kEvening, " 8:58pm"},
      {"svga_s3", "", false, false, Mouse::Fed, kDosboxX, kEvening, " 8:58pm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.emulator.name) + " " + c.machine + " TAVSCRN=" + c.scheme +
                 (c.mouse == Mouse::None ? " without a mouse" : "") + " at" + c.clock_text);
    // Each case is a whole DOS run and needs an empty script; otherwise the keys and snapshots of
    // the case before would still be in it.
    input_ = InputScript(c.mouse, 2);
    const int shot = DosSnap();
    Press(keys::Alt('X'));
    ShellRun run;
    run.dosbox = c.emulator.settings;
    // The machine is set after the emulator's settings are copied, since the copy replaces the
    // whole structure and would undo it.
    run.dosbox.machine = c.machine;
    run.clock = c.clock;
    run.settings.push_back("TAVSCRN=" + c.scheme);
    // A fatal failure inside RunDos leaves only RunDos. The macro ends the test as well, so no
    // screen is read from a run that did not work.
    ASSERT_NO_FATAL_FAILURE(RunDos(run));
    const Snapshot snapshot = DosShot(shot);
    // A snapshot of the wrong size reads as zeros past its end, which would turn one missing file
    // into many misleading failures below.
    ASSERT_TRUE(snapshot.taken());
    EXPECT_EQ(snapshot.monochrome_controller(), c.mono_adapter) << "read from display memory at "
                                                                 << (c.mono_adapter ? "B000h" : "B800h");
    ExpectStartUpScreen(snapshot, c.mono_scheme, c.clock_text);
    EXPECT_EQ(snapshot.pointer_shown(), c.mouse == Mouse::Fed) << "the pointer shows once the menu is drawn";
    ExpectEndedCleanly();
    const Snapshot after = dos_.snapshot_file("FINAL.BIN");
    // Snapshot counts rows from 0, while Screen counts them from 1, so 0 to 24 here is the whole
    // screen. An empty string means a row of blanks, as row() drops them.
    for (int row = 0; row < 25; ++row) EXPECT_EQ(after.row(row), "") << "the screen is cleared at the end";
    EXPECT_EQ(after.cursor(), std::make_pair(0, 0));
  }
}

// The poll that finds the clock at 1:59pm does not return until the screen
// shows 2:00pm: the timer tick itself writes the clock's cells. (Without a
// mouse driver: with the pointer shown, a tick that comes while the shell
// is inside a service leaves its copy to the shell's next poll.) In
// DOSBox-X from 8:58pm, when the whole row, the top-left cell with it, was
// once seen to hold a stray character; started nine seconds before the
// turn there, since its command interpreter takes a second of the clock
// for the lines before the shell.
TEST_F(DosTavpick, ClockOnRowOneTurnsFromTheTickWhenDosTimePassesAMinute) {
  struct Case {
    EmulatorCase emulator;
    ClockSetting clock;
    std::string before, after;
  } cases[] = {
      {kDosbox, {1993, 12, 25, 13, 59, 57}, " 1:59pm", " 2:00pm"},
      // The clock turns at tick 1,375,268 (546 half-ticks a minute),
      // 169 ticks after 20:58:48.
      {kDosboxX, {1993, 12, 25, 20, 58, 48}, " 8:58pm", " 8:59pm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.emulator.name) + " from" + c.before);
    input_ = InputScript(Mouse::None);
    const int before = DosSnap();
    // The script holds the shell inside a poll until the new time is on the screen. The shell's
    // own loop therefore cannot have drawn it, and a clock that the tick did not write would never
    // let the run go on.
    input_.hold_until(1, shell_test::kClockCol, c.after);
    const int after = DosSnap();
    Press(keys::Alt('X'));
    ShellRun run;
    run.dosbox = c.emulator.settings;
    run.clock = c.clock;
    ASSERT_NO_FATAL_FAILURE(RunDos(run));
    const Screen first = AsScreen(DosShot(before)), second = AsScreen(DosShot(after));
    EXPECT_EQ(first.text(1, shell_test::kClockCol, shell_test::kClockCells), c.before);
    EXPECT_EQ(second.text(1, shell_test::kClockCol, shell_test::kClockCells), c.after);
    EXPECT_EQ(second.attr(1, shell_test::kClockCol + 1), shell_test::kColourRoles.item);
    EXPECT_EQ(second.ch(1, shell_test::kClockCol + shell_test::kClockCells), 0xB0) << "seven cells, no more";
    EXPECT_EQ(second.ch(1, 1), shell_test::kConfigurationSymbol);
    EXPECT_EQ(second.attr(1, 1), shell_test::kColourRoles.shade);
    EXPECT_TRUE(first.same_except_clock(second)) << "the tick writes only the clock's cells";
    ExpectEndedCleanly();
  }
}

TEST_F(DosTavpick, HelpBoxAndTheMenuBackAfterIt) {
  const int before = DosSnap();
  Press(keys::Alt('H'));
  const int help = DosSnap();
  Press(keys::of('q'));
  const int after = DosSnap();
  Press(keys::Alt('X'));
  ASSERT_NO_FATAL_FAILURE(RunDos());
  const Screen s = AsScreen(DosShot(help));
  using shell_test::kHelpBottom, shell_test::kHelpLeft, shell_test::kHelpRight, shell_test::kHelpTop;
  // The corners of a single-line box in code page 437: top left, top right, bottom left and bottom
  // right.
  EXPECT_EQ(s.ch(kHelpTop, kHelpLeft), 0xDA);
  EXPECT_EQ(s.ch(kHelpTop, kHelpRight), 0xBF);
  EXPECT_EQ(s.ch(kHelpBottom, kHelpLeft), 0xC0);
  EXPECT_EQ(s.ch(kHelpBottom, kHelpRight), 0xD9);
  EXPECT_EQ(s.attr(kHelpTop, kHelpLeft), 0x03);
  for (const shell_test::HelpLine& line : shell_test::kHelpLines) {
    EXPECT_EQ(s.text(line.row, line.col, line.text.size()), line.text) << "row " << line.row;
    // Colours are compared one character at a time because the expected attribute depends on the
    // position in the line as well as on the line.
    for (size_t i = 0; i < line.text.size(); ++i)
      EXPECT_EQ(s.attr(line.row, line.col + static_cast<int>(i)), shell_test::HelpTextAttr(line, i))
          << "row " << line.row << " '" << line.text[i] << "'";
  }
  const std::string_view press = shell_test::kPressAnyKey;
  EXPECT_EQ(s.text(25, Centred(press.size()), press.size()), press);
  EXPECT_TRUE(AsScreen(DosShot(before)).same_except_clock(AsScreen(DosShot(after))))
      << "the menu comes back as it was, bottom bar included";
  EXPECT_FALSE(DosHas("TEMP\\$$MENU$$.BAT")) << "the closing key does nothing in the menu";
  ExpectEndedCleanly();
}

TEST_F(DosTavpick, LettersArrowsAndASubMenuAndBack) {
  // The highlight starts on slot 1. Down goes to slot 2, Right adds 13 for slot 15, which is empty
  // but can still be reached, Up goes to slot 14, and Left takes 13 away for slot 1.
  Press(keys::kDown);
  const int down = DosSnap();
  Press(keys::kRight);
  const int right = DosSnap();
  Press(keys::kUp);
  Press(keys::kLeft);
  const int back_left = DosSnap();
  Press(keys::of('c'));
  const int sub = DosSnap();
  Press(keys::kEsc);
  const int main = DosSnap();
  Press(keys::of('C'));
  Press(keys::kDown);
  Press(keys::kEnter);  // Invoices, launched from the sub-menu
  ASSERT_NO_FATAL_FAILURE(RunDos());
  // The headless machine gets the same script after the DOS run, and its hand-off files are the
  // expected ones for the comparison below.
  ASSERT_EQ(RunHost(), 0);

  const Screen d = AsScreen(DosShot(down)), r = AsScreen(DosShot(right)), l = AsScreen(DosShot(back_left));
  EXPECT_EQ(d.attr(11, 9), shell_test::kHighlight) << "Down: slot 2";
  EXPECT_EQ(d.attr(10, 9), shell_test::kItem);
  EXPECT_EQ(d.text(24, Centred(9), 9), " Budgets ");
  EXPECT_EQ(r.attr(11, 45), shell_test::kHighlight) << "Right: slot 15";
  EXPECT_EQ(l.attr(10, 9), shell_test::kHighlight) << "Up to slot 14, Left to slot 1";
  const Screen s = AsScreen(DosShot(sub));
  EXPECT_EQ(s.text(8, Centred(10), 10), "Accounting");
  EXPECT_EQ(s.text(10, 9, 30), Padded("Ledger", 30));
  EXPECT_EQ(s.attr(10, 9), shell_test::kHighlight);
  // In the main menu this slot held "Accounting", so blanks here show that opening the sub-menu
  // paints over the entries of the menu before it.
  EXPECT_EQ(s.text(12, 9, 30), std::string(30, ' '));
  const Screen m = AsScreen(DosShot(main));
  EXPECT_EQ(m.text(8, Centred(9), 9), "Main Menu");
  EXPECT_EQ(m.text(12, 9, 30), Padded("Accounting", 30));
  EXPECT_EQ(m.attr(10, 9), shell_test::kHighlight) << "slot 1 after Esc";
  ExpectSameHandOffFiles();
  EXPECT_EQ(ReturnState(), (std::vector<std::string>{"ACCOUNT.MNU", "Accounting", "C:", "\\"}));
  ExpectEndedCleanly();
}

TEST_F(DosTavpick, PasswordRefusedThenAccepted) {
  Press(keys::of('e'));
  const int prompt = DosSnap();
  Write("wrong");
  const int typed = DosSnap();
  Press(keys::kEnter);
  const int refused = DosSnap();
  // Without this key the next 'e' would be used up in ending the message, and the password would
  // be typed with no prompt open.
  Press(keys::of('x'));  // ends the message at once
  Press(keys::of('e'));
  Write("secret");
  Press(keys::kEnter);
  ASSERT_NO_FATAL_FAILURE(RunDos());
  ASSERT_EQ(RunHost(), 0);
  const Screen p = AsScreen(DosShot(prompt));
  EXPECT_EQ(p.text(24, 22, 18), shell_test::kEnterPassword);
  // The prompt takes 18 cells from column 22, so the input field begins at column 40. The five
  // letters of "wrong" show there as five stars, followed by blanks.
  EXPECT_EQ(p.attr(24, 40), shell_test::kHighlight);
  EXPECT_EQ(AsScreen(DosShot(typed)).text(24, 40, 10), "*****     ");
  const std::string_view invalid = shell_test::kInvalidPassword;
  EXPECT_EQ(AsScreen(DosShot(refused)).text(24, Centred(invalid.size()), invalid.size()), invalid);
  // Checked before the comparison, which would also pass if neither machine had written a batch
  // file.
  ASSERT_TRUE(DosHas("TEMP\\$$MENU$$.BAT")) << "accepted in any letter case";
  ExpectSameHandOffFiles();
  ExpectEndedCleanly();
}

TEST_F(DosTavpick, ParameterPromptGoesIntoTheBatch) {
  Press(keys::of('d'));
  const int prompt = DosSnap();
  Write("REPORT.TXT");
  Press(keys::kEnter);
  ASSERT_NO_FATAL_FAILURE(RunDos());
  ASSERT_EQ(RunHost(), 0);
  const Screen p = AsScreen(DosShot(prompt));
  EXPECT_EQ(p.text(24, 1, 15), " File to print ");
  EXPECT_EQ(p.attr(24, 2), shell_test::kItem);
  // The prompt with a blank on each side fills columns 1 to 15, so the input field starts at 16
  // and its 28 cells end at column 43.
  for (int col = 16; col < 16 + 28; ++col) EXPECT_EQ(p.attr(24, col), shell_test::kHighlight) << col;
  // The sixth line of the batch is the program's name followed by what was typed. With at(), a
  // batch that is too short throws and fails the test instead of reading past its end.
  EXPECT_EQ(Lines("C:\\TEMP\\$$MENU$$.BAT").at(5), "REPORT REPORT.TXT");
  ExpectSameHandOffFiles();
  ExpectEndedCleanly();
}

TEST_F(DosTavpick, ProgramWithAPauseWritesTheThreeFiles) {
  // The letter alone launches the entry, with no Enter after it.
  Press(keys::of('b'));
  ASSERT_NO_FATAL_FAILURE(RunDos());
  ASSERT_EQ(RunHost(), 0);
  ASSERT_TRUE(DosHas("TEMP\\$PAUSE$.FIL"));
  ExpectSameHandOffFiles();
  ExpectEndedCleanly();
}

TEST_F(DosTavpick, ClicksOnSlotsAndOnTheBarLabels) {
  ClickCell(25, shell_test::kExitLabel.first_col);  // one click on "ALT-X" does nothing
  Pause();
  ClickCell(11, 12);  // one click on slot 2 moves the highlight
  const int moved = DosSnap();
  Pause();
  // The two clicks land on the first and last cells of the label, so they must count as a double
  // click on the label although the cells differ.
  ClickCell(25, shell_test::kHelpLabel.first_col);
  ClickCell(25, shell_test::kHelpLabel.last_col);  // a double click on "ALT-H"
  const int help = DosSnap();
  Press(keys::of('q'));
  Pause();
  // Column 20 lies inside slot 3, which spans columns 9 to 38; a click need not hit the first cell
  // of a slot.
  ClickCell(12, 20);
  ClickCell(12, 20);  // a double click on Accounting opens it
  const int sub = DosSnap();
  Pause();
  ClickCell(25, shell_test::kMainLabel.first_col);
  ClickCell(25, shell_test::kMainLabel.first_col);  // "ALT-M": back to the main menu
  const int main = DosSnap();
  Pause();
  ClickCell(10, 50);
  ClickCell(10, 50);  // a double click on Electronic Mail starts it
  ASSERT_NO_FATAL_FAILURE(RunDos());
  ASSERT_EQ(RunHost(), 0);
  EXPECT_EQ(AsScreen(DosShot(moved)).attr(11, 9), shell_test::kHighlight);
  EXPECT_EQ(AsScreen(DosShot(help)).text(5, 31, 22), "Movement and Selection");
  EXPECT_EQ(AsScreen(DosShot(sub)).text(8, Centred(10), 10), "Accounting");
  EXPECT_EQ(AsScreen(DosShot(main)).text(8, Centred(9), 9), "Main Menu");
  ASSERT_TRUE(DosHas("TEMP\\$$MENU$$.BAT"));
  ExpectSameHandOffFiles();
  ExpectEndedCleanly();
}

TEST_F(DosTavpick, ExitByTheRightButtonAndByTheExitLabel) {
  for (bool label : {false, true}) {
    SCOPED_TRACE(label ? "double click on ALT-X" : "right button on the top menu");
    input_ = InputScript(Mouse::Fed, 2);
    dos_.write("TEMP\\$RETURN$.FIL", "");  // none is left, also not an empty one
    if (label) {
      ClickCell(25, shell_test::kExitLabel.first_col);
      ClickCell(25, shell_test::kExitLabel.last_col);
    } else {
      RightButton();
    }
    ASSERT_NO_FATAL_FAILURE(RunDos());
    EXPECT_FALSE(DosHas("TEMP\\$$MENU$$.BAT"));
    EXPECT_FALSE(DosHas("TEMP\\$RETURN$.FIL"));
    ExpectEndedCleanly();
  }
}

TEST_F(DosTavpick, AltCWithoutTheEditorShowsTheMessageAndTheMenuComesBack) {
  const int before = DosSnap();
  Press(keys::Alt('C'));
  const int message = DosSnap();
  Press(keys::of('x'));
  const int after = DosSnap();
  Press(keys::Alt('X'));
  ASSERT_NO_FATAL_FAILURE(RunDos());
  const std::string_view missing = shell_test::kEditorMissing;
  EXPECT_EQ(AsScreen(DosShot(message)).text(25, 5, missing.size()), missing);
  EXPECT_TRUE(AsScreen(DosShot(before)).same_except_clock(AsScreen(DosShot(after))));
  EXPECT_FALSE(DosHas("TEMP\\$$MENU$$.BAT"));
  ExpectEndedCleanly();
}

TEST_F(DosTavpick, AltCAndADoubleClickOnTheSymbolHandOverToTheEditor) {
  for (bool by_click : {false, true}) {
    SCOPED_TRACE(by_click ? "double click on the symbol" : "Alt-C");
    // The framework has already called SetUp once; calling it again writes the menus anew for each
    // way of reaching the editor.
    SetUp();
    input_ = InputScript(Mouse::Fed, 2);
    // Files from the pass before are removed, so that what is found after the run was written by
    // this run.
    for (const char* name : {"TEMP\\$$MENU$$.BAT", "TEMP\\$RETURN$.FIL"}) dos_.remove(name);
    // The editor has to be there on both machines, or the shell would show its message about the
    // missing editor. Its content does not matter, because the test looks only at the hand-off and
    // does not start it.
    dos_.write("TEMP\\TAVEDIT.EXE", "editor");
    WriteHost("C:\\TEMP\\TAVEDIT.EXE", "editor");
    Press(keys::kDown);  // from slot 2 of a menu
    if (by_click) {
      ClickCell(1, 1);
      ClickCell(1, 1);
    } else {
      Press(keys::Alt('C'));
    }
    ASSERT_NO_FATAL_FAILURE(RunDos());
    ASSERT_EQ(RunHost(), 0);
    ASSERT_EQ(Lines("C:\\TEMP\\$$MENU$$.BAT").size(), 4u);
    ExpectSameHandOffFiles();
    ExpectEndedCleanly();
  }
}

}  // namespace
}  // namespace dos_test
