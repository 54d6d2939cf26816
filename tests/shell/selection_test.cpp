// The menu screen and the selection loop: keys, clicks, menu changes, exit.
#include <functional>
#include <string>

#include "scenario.h"

namespace shell_test {
namespace {

// The slot drawn in the highlight colour, 0 for none, -1 for more than one.
int Highlighted(const Screen& s) {
  // Once two slots match, found is -1, which is nonzero, so a third match gives -1 again and never
  // a slot number.
  int found = 0;
  for (int slot = 1; slot <= 26; ++slot)
    if (s.attr(SlotRow(slot), SlotCol(slot)) == kHighlight) found = found ? -1 : slot;
  return found;
}

// Cuts the blanks at both ends of columns 5 to 76, so a test needs no centring. Inner blanks stay,
// and a blank row gives an empty text.
std::string Title(const Screen& s) {
  std::string row = s.text(8, 5, 72);
  std::size_t a = row.find_first_not_of(' '), b = row.find_last_not_of(' ');
  return a == std::string::npos ? "" : row.substr(a, b - a + 1);
}

// MAIN.MNU leads to TOOLS.MNU and ACCOUNT.MNU, which both name it as their parent. GONE.MNU is
// named by an entry but not written, as the missing sub-menu tests need. The letter fixes the
// slot, A being 1 and N 14, so the letters left out are the empty slots.
class ShellSelection : public ShellScenario {
 protected:
  void SetUp() override {
    ShellScenario::SetUp();
    WriteMenu("MAIN.MNU", Menu({
                              {'A', "Tools", "TOOLS.MNU", "[menu]", "Small helpers"},
                              {'B', "Word Processing", "WP", "F:\\APPS\\WP", "Letters"},
                              {'C', "Gone", "GONE.MNU", "[menu]"},
                              {'D', "Accounts", " ACCOUNT.MNU  ", "[menu]"},
                              {'N', "Second column", "SC"},
                              {'Z', "Last", "LAST"},
                          }));
    WriteMenu("TOOLS.MNU", Menu({{'A', "Disk", "DISK.MNU", "[menu]"}, {'B', "Editor", "EDIT"}}, "MAIN.MNU",
                                "Main Menu"));
    WriteMenu("ACCOUNT.MNU", Menu({{'A', "Ledger", "LEDGER"}}, "MAIN.MNU", "Main Menu"));
  }
  // Start-up removes a stale batch, so a file found after the run was written during it.
  bool Launched() { return Exists("C:\\TEMP\\$$MENU$$.BAT"); }
};

// The 26 slots stand in two columns of 13. Up and Down treat them as one ring: Up from 1 gives 26,
// and Up from 14 gives 13. Left and Right move by 13 and stay put where there is no column: Up,
// Left is 26 then 13, while Up, Up, Right is 26, 25 and still 25.
TEST_F(ShellSelection, ArrowsWrapAndWalkEmptySlots) {
  struct Case {
    std::vector<uint8_t> scans;
    int slot;
  } cases[] = {
      {{scan::kUp}, 26},
      {{scan::kDown}, 2},
      {{scan::kUp, scan::kDown}, 1},
      {{scan::kRight}, 14},
      {{scan::kLeft}, 1},
      {{scan::kRight, scan::kRight}, 14},
      {{scan::kRight, scan::kLeft}, 1},
      {{scan::kUp, scan::kDown, scan::kDown}, 2},
      {{scan::kDown, scan::kDown, scan::kDown, scan::kDown}, 5},
      {{scan::kUp, scan::kLeft}, 13},
      {{scan::kUp, scan::kUp, scan::kRight}, 25},
      {{scan::kRight, scan::kUp}, 13},
      {{scan::kUp, scan::kDown}, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    // Input and snapshots are queued here and take effect while Run plays them, so Alt-X has to
    // come last and Shot can be read only after Run.
    for (uint8_t code : c.scans) Key(0, code);
    int shot = Snap();
    Key(0, scan::Alt('X'));
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Highlighted(Shot(shot)), c.slot) << "after " << c.scans.size() << " arrows";
  }
}

TEST_F(ShellSelection, DescriptionLineFollowsTheHighlight) {
  int first = Snap();
  Key(0, scan::kDown);
  int second = Snap();
  Key(0, scan::kDown);
  int third = Snap();
  Key(0, scan::Alt('X'));
  Run();
  // The description has one blank on each side: 13 characters fill 15 columns, centred anew for
  // each entry.
  EXPECT_EQ(Shot(first).text(24, Centred(15), 15), " Small helpers ");
  EXPECT_EQ(Shot(first).attr(24, Centred(15)), kItem);
  EXPECT_EQ(Shot(second).text(24, Centred(9), 9), " Letters ");
  EXPECT_EQ(Shot(third).row(24), std::string(80, '\xB0')) << "no description: only the shade row";
  EXPECT_EQ(Shot(second).text(10, 9, 30), "Tools" + std::string(25, ' '));
  EXPECT_EQ(Shot(second).attr(10, 9), kItem) << "old highlight written back";
}

// A letter moves to its slot in either case: e is the 5th letter, Q the 17th. These slots have no
// entry, so the shell goes on until Alt-X.
TEST_F(ShellSelection, LettersMoveAndStartAtOnceEmptySlotsDoNothing) {
  struct Case {
    std::string keys;
    int slot;
  } cases[] = {{"e", 5}, {"E", 5}, {"y", 25}, {"Q", 17}};
  for (const Case& c : cases) {
    SetUp();
    Type(c.keys);
    int shot = Snap();
    Key(key::kEnter);  // Enter on the empty slot does nothing either
    int after_enter = Snap();
    Key(0, scan::Alt('X'));
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Highlighted(Shot(shot)), c.slot) << c.keys;
    EXPECT_EQ(Highlighted(Shot(after_enter)), c.slot) << c.keys;
    EXPECT_EQ(Shot(shot).row(24), std::string(80, '\xB0'));
    EXPECT_FALSE(Launched()) << c.keys;
  }
}

TEST_F(ShellSelection, LetterStartsItsEntry) {
  for (const char* key : {"b", "B"}) {
    SetUp();
    Type(key);
    // No Alt-X is queued, because starting the entry ends the shell by itself. The batch's sixth
    // line, index 5, holds the command followed by two blanks.
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(Launched()) << key;
    EXPECT_EQ(Lines("C:\\TEMP\\$$MENU$$.BAT").at(5), "WP  ");
  }
}

// The sub-menu's title is the text of the entry that opened it. Esc leads to the parent named in
// TOOLS.MNU, not out of the shell as it does on the top menu.
TEST_F(ShellSelection, SubMenuOpensAndEscGoesToItsParent) {
  Type("a");
  int tools = Snap();
  Key(key::kEsc);
  int back = Snap();
  Key(0, scan::Alt('X'));
  Run();
  EXPECT_EQ(Title(Shot(tools)), "Tools");
  EXPECT_EQ(Shot(tools).text(10, 9, 4), "Disk");
  EXPECT_EQ(Highlighted(Shot(tools)), 1);
  EXPECT_EQ(Title(Shot(back)), "Main Menu");
  EXPECT_EQ(Shot(back).text(10, 9, 5), "Tools");
}

// The D entry has blanks on both sides of its file name, which must go before the file is looked
// up.
TEST_F(ShellSelection, TrimmedMenuNameIsFound) {
  Type("d");
  int shot = Snap();
  Key(0, scan::Alt('X'));
  Run();
  EXPECT_EQ(Title(Shot(shot)), "Accounts");
  EXPECT_EQ(Shot(shot).text(10, 9, 6), "Ledger");
}

TEST_F(ShellSelection, MissingSubMenuShowsMessageThenTopMenu) {
  uint32_t at = Type("c");
  int message = Snap(1000);
  Do(at + 6000, [] {});
  // The message stays for 5 seconds: the snapshot at 1000 ms catches it, and this wait puts the
  // next one after it has gone.
  Wait(6000);
  int after = Snap();
  Key(0, scan::Alt('X'));
  Run();
  const std::string text = " GONE.MNU not found... See your network administrator. ";
  EXPECT_EQ(Shot(message).text(25, Centred(text.size()), text.size()), text);
  EXPECT_EQ(Shot(message).attr(25, Centred(text.size())), kItem);
  EXPECT_EQ(Title(Shot(after)), "Gone") << "the title chosen by the entry stays";
  EXPECT_EQ(Shot(after).text(10, 9, 5), "Tools") << "the top menu's entries";
  EXPECT_EQ(Shot(after).text(25, 18, 5), "ALT-X");
}

// On the top menu itself Alt-M loads the same menu again and does not end the shell.
TEST_F(ShellSelection, AltMLoadsTheTopMenu) {
  Type("a");
  Key(0, scan::Alt('M'));
  int from_sub = Snap();
  Key(0, scan::Alt('M'));
  int from_top = Snap();
  Key(0, scan::Alt('X'));
  Run();
  EXPECT_EQ(Title(Shot(from_sub)), "Main Menu");
  EXPECT_EQ(Shot(from_sub).text(10, 9, 5), "Tools");
  EXPECT_EQ(Title(Shot(from_top)), "Main Menu");
}

// The highlight goes to slot 2 first: from slot 1, a Home that jumped to the first slot would look
// like no change. The clock is left out of the comparison because time passes between the
// snapshots.
TEST_F(ShellSelection, IgnoredKeysChangeNothing) {
  Key(0, scan::kDown);
  int before = Snap();
  for (uint8_t ascii : {'1', '0', '9', '\t', ' ', '-'}) Key(ascii);
  for (uint8_t code :
       {scan::kHome, scan::kEnd, scan::kPgUp, scan::kPgDn, scan::F(1), scan::F(10), scan::F(11), scan::kDel})
    Key(0, code);
  int after = Snap();
  Key(0, scan::Alt('X'));
  Run();
  EXPECT_TRUE(Shot(before).same_except_clock(Shot(after)));
  EXPECT_EQ(Highlighted(Shot(after)), 2);
}

TEST_F(ShellSelection, EscOnTheTopMenuExitsAndDeletesHandOffFiles) {
  for (bool right_button : {false, true}) {
    SetUp();
    EXPECT_EQ(pc::make_dir("C:\\HOME", pc::Access::Shared), pc::kOk);
    uint32_t at = Wait(500);
    // Written 500 ms into the run, because start-up deletes a stale batch and also a return file
    // once read. Put there earlier, they would be gone before the Esc.
    Do(at, [this] {
      WriteHost("C:\\TEMP\\$$MENU$$.BAT", "x\r\n");
      WriteHost("C:\\TEMP\\$RETURN$.FIL", "y\r\n");
    });
    if (right_button) RightClick();
    else Key(key::kEsc);
    uint32_t esc = now();
    // Queued behind the Esc so that the run can end even if Esc is ignored; the clock check below
    // is there to show which key ended it.
    Key(0, scan::Alt('X'));
    EXPECT_EQ(Run(), 0);
    EXPECT_LT(headless::now_ms(), esc + 300) << "ended at the Esc";
    EXPECT_FALSE(Exists("C:\\TEMP\\$$MENU$$.BAT"));
    EXPECT_FALSE(Exists("C:\\TEMP\\$RETURN$.FIL"));
    EXPECT_EQ(headless::row_text(10), std::string(80, ' ')) << "screen cleared";
  }
}

// The right button acts as Esc, so here it opens the parent instead of ending the shell.
TEST_F(ShellSelection, RightButtonInASubMenuGoesToTheParent) {
  Type("a");
  RightClick();
  int shot = Snap();
  Key(0, scan::Alt('X'));
  Run();
  EXPECT_EQ(Title(Shot(shot)), "Main Menu");
}

TEST_F(ShellSelection, ExitRestoresHomeDriveAndDirectory) {
  EXPECT_EQ(pc::make_dir("C:\\WORK", pc::Access::Shared), pc::kOk);
  EXPECT_EQ(pc::change_dir("C:\\WORK"), pc::kOk);
  // The directory changes while the shell is running, so the WORK found at the end can only come
  // from the shell putting back what it saw at start-up.
  Do(Wait(200), [] { EXPECT_EQ(pc::change_dir("C:\\MENUS"), pc::kOk); });
  Key(0, scan::Alt('X'));
  Run();
  core::Text dir;
  EXPECT_EQ(pc::current_dir(0, dir), pc::kOk);
  EXPECT_EQ(std::string(dir.view()), "WORK");
}

// A double click needs the same cell twice, not just the same slot: columns 12 and 20 of row 11
// both belong to slot 2, but only the second and third clicks match.
TEST_F(ShellSelection, SingleClickMovesDoubleClickOnTheSameCellStarts) {
  Click(11, 12);  // slot 2
  int single = Snap();
  Click(11, 20, 300);  // another cell of slot 2: only moves again
  int other_cell = Snap();
  Click(11, 20, 300);  // the same cell within a second: starts it
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Highlighted(Shot(single)), 2);
  EXPECT_EQ(Highlighted(Shot(other_cell)), 2);
  EXPECT_TRUE(Launched());
}

// Why nothing starts: 1100 ms is over the one-second limit, columns 6 and 40 and row 9 belong to
// no slot, and rows 11 and 12 are different cells, so that second click only moves to slot 3.
TEST_F(ShellSelection, ClicksThatDoNotStart) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> cells;
    uint32_t gap_ms;
    int slot;
  } cases[] = {
      {"slow second click", {{11, 12}, {11, 12}}, 1100, 2},
      {"second column", {{10, 50}}, 300, 14},
      {"letter cells", {{11, 6}, {11, 6}}, 300, 1},
      {"gap between the columns", {{11, 40}}, 300, 1},
      {"row above the slots", {{9, 12}}, 300, 1},
      {"Exit Now text", {{25, 26}, {25, 26}}, 300, 1},
      {"single click on ALT-X", {{25, 19}}, 300, 1},
      {"single click on the corner", {{1, 1}}, 300, 1},
      {"other slot cell after a slot", {{11, 12}, {12, 12}}, 300, 3},
  };
  for (const Case& c : cases) {
    SetUp();
    for (auto [row, col] : c.cells) Click(row, col, c.gap_ms);
    int shot = Snap();
    Key(0, scan::Alt('X'));
    uint32_t exit_at = now();
    EXPECT_EQ(Run(), 0) << c.what;
    EXPECT_EQ(Highlighted(Shot(shot)), c.slot) << c.what;
    EXPECT_FALSE(Launched()) << c.what;
    // Run returns 0 for Alt-X and for a double click on its label alike, so only the time shows
    // that no click ended the shell early.
    EXPECT_GE(headless::now_ms(), exit_at) << c.what << ": ended before Alt-X";
    EXPECT_EQ(Shot(shot).text(25, 18, 5), "ALT-X") << c.what;
  }
}

TEST_F(ShellSelection, DoubleClicksOnBarLabels) {
  // ALT-X exits; ALT-M loads the top menu; a click on empty space first
  // still counts for the time of a label's double click.
  Click(25, 22);
  // ALT-X fills columns 18 to 22, so the two clicks hit different cells of one label and still
  // pair up, unlike on a slot. Alt-M behind them does not end the shell, so an end before at + 300
  // is due to the clicks.
  uint32_t at = Click(25, 18);
  Key(0, scan::Alt('M'));
  EXPECT_EQ(Run(), 0);
  EXPECT_LT(headless::now_ms(), at + 300);

  SetUp();
  Type("a");
  Click(25, 36);
  Click(25, 40);
  int shot = Snap();
  Key(0, scan::Alt('X'));
  Run();
  EXPECT_EQ(Title(Shot(shot)), "Main Menu");
}

TEST_F(ShellSelection, DoubleClickOnTheCornerIsAltC) {
  Click(1, 1);
  uint32_t at = Click(1, 1);
  // Taken 500 ms after the double click, while the message still stands on row 25.
  int shot = Snap(500);
  Key(0, scan::Alt('X'));
  Run();
  EXPECT_NE(Shot(shot).row(25).find("Configuration Program not available"), std::string::npos) << at;
}

TEST_F(ShellSelection, MenuChangesAndTheLastClickTime) {
  // A click on slot 2, a change of menu, and a second click on the same cell
  // within the second. Alt-M and Esc forget the first click, so the second
  // one only moves the highlight; a sub-menu entry keeps it, so the second
  // click is a double click and starts the sub-menu's slot 1.
  WriteMenu("TOOLS.MNU", Menu({{'A', "Disk Check", "CHKDSK"}, {'B', "Editor", "EDIT"}}, "MAIN.MNU", "Main Menu"));
  struct Case {
    const char* what;
    bool start_in_tools;
    std::function<void(ShellSelection&)> change;
    const char* title;
    bool launched;
  } cases[] = {
      {"Alt-M", false, [](ShellSelection& t) { t.Key(0, scan::Alt('M')); }, "Main Menu", false},
      {"Esc to the parent", true, [](ShellSelection& t) { t.Key(key::kEsc); }, "Main Menu", false},
      {"sub-menu entry", false, [](ShellSelection& t) { t.Type("a"); }, "Tools", true},
  };
  for (const Case& c : cases) {
    SetUp();
    // SetUp has just written its own TOOLS.MNU, where slot 1 opens a sub-menu. This version must
    // come after it, so that slot 1 is a program that can be launched.
    WriteMenu("TOOLS.MNU", Menu({{'A', "Disk Check", "CHKDSK"}, {'B', "Editor", "EDIT"}}, "MAIN.MNU", "Main Menu"));
    if (c.start_in_tools) Type("a");
    Click(11, 12);
    c.change(*this);
    Click(11, 12, 300);
    int shot = Snap();
    Key(0, scan::Alt('X'));
    EXPECT_EQ(Run(), 0) << c.what;
    EXPECT_EQ(Launched(), c.launched) << c.what;
    // A launch ends the run before the snapshot falls due, so that case reads only the batch.
    // CHKDSK there, not EDIT, shows that the highlighted slot 1 was started and not slot 2 under
    // the mouse.
    if (c.launched) {
      EXPECT_EQ(Lines("C:\\TEMP\\$$MENU$$.BAT").at(5), "CHKDSK  ") << c.what;
    } else {
      EXPECT_EQ(Title(Shot(shot)), c.title) << c.what;
      EXPECT_EQ(Highlighted(Shot(shot)), 2) << c.what;
    }
  }
}

TEST_F(ShellSelection, ReadingMessageWhileTheLoaderWaits) {
  // The missing sub-menu keeps the loader at its message for 5 seconds; row 24
  // shows what the loader wrote there first.
  Type("c");
  int shot = Snap(1000);
  Wait(6000);
  Key(0, scan::Alt('X'));
  Run();
  const Screen& s = Shot(shot);
  const std::string reading = " Reading menu... ";
  const int at = Centred(reading.size());
  EXPECT_EQ(s.text(24, at, reading.size()), reading);
  EXPECT_EQ(s.attr(24, at), kItem);
  EXPECT_EQ(s.text(24, 1, at - 1), std::string(at - 1, '\xB0'));
  EXPECT_EQ(s.attr(24, 1), kShade);
}

TEST_F(ShellSelection, WithoutMouseTheKeyboardAloneWorks) {
  headless::set_mouse_buttons(0);
  Click(11, 12);
  Click(11, 12);
  // Down gives slot 2 only if both clicks were ignored. Had they moved the highlight to slot 2,
  // Down would have ended on 3.
  Key(0, scan::kDown);
  int shot = Snap();
  Key(0, scan::Alt('X'));
  Run();
  EXPECT_EQ(Highlighted(Shot(shot)), 2);
  EXPECT_FALSE(Launched());
}

}  // namespace
}  // namespace shell_test
