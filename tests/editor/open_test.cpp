// Which menu the editor opens, what its screen shows, and the mouse on it.
#include <vector>

#include "editor_fixture.h"
#include "platform/pc.h"

namespace editor_test {

namespace {

constexpr uint8_t kHighlight = 0x74;
constexpr uint8_t kItem = 0x0E;  // an entry that is not highlighted

class EditorOpens : public EditorScenario {
 protected:
  // The two menus link to each other, entry A of MAIN.MNU down to TOOLS.MNU and the parent name
  // back up, so tests can move both ways.
  void SetUp() override {
    EditorScenario::SetUp();
    WriteMenu("MAIN.MNU", Menu({{'A', "Tools", "TOOLS.MNU", "[menu]"}, {'B', "Date", "date"}}));
    WriteMenu("TOOLS.MNU", Menu({{'A', "List", "ls", "C:\\", "Files of the folder"}}, "MAIN.MNU", "Main Menu"));
  }
};

TEST_F(EditorOpens, TheSubMenuThatWasOnScreenInTheShell) {
  WriteReturnState("TOOLS.MNU", "Tools");
  headless::set_command_tail(" /Sales Department /Building 4");
  const int first = Snap(500);
  // The first Esc goes up from TOOLS.MNU to its parent, the second ends the editor. Nothing was
  // changed, so no question about saving comes between.
  Esc();
  const int parent = Snap();
  Esc();
  EXPECT_EQ(RunEditor(), 0);

  const Screen& tools = Shot(first);
  EXPECT_EQ(tools.text(3, Centred(16), 16), "Sales Department");
  EXPECT_EQ(tools.text(4, Centred(10), 10), "Building 4");
  EXPECT_NE(tools.row(5).find(" TAVEDIT: TOOLS.MNU "), std::string::npos) << tools.row(5);
  EXPECT_EQ(tools.text(8, Centred(5), 5), "Tools");
  EXPECT_EQ(tools.text(10, 9, 30), Pad("List", 30));
  EXPECT_EQ(tools.attr(10, 9), kHighlight);
  EXPECT_NE(tools.row(24).find(" Files of the folder "), std::string::npos);
  EXPECT_NE(Message(tools).find("[F1] Help"), std::string::npos) << Message(tools);

  const Screen& main = Shot(parent);
  EXPECT_EQ(main.text(8, Centred(9), 9), "Main Menu");
  EXPECT_EQ(main.text(10, 9, 5), "Tools");
  EXPECT_TRUE(Exists("C:\\TEMP\\$RETURN$.FIL")) << "the shell reads the return-state file when it starts again";
}

TEST_F(EditorOpens, StartedByHandTheTopMenuOfTheFolderGiven) {
  EXPECT_EQ(pc::make_dir("C:\\OTHER", pc::Access::Shared), pc::kOk);
  ASSERT_EQ(menu::WriteMenuFile("C:\\OTHER\\MAIN.MNU", Menu({{'C', "Elsewhere", "x"}}), key_), 0);
  // The return state names TOOLS.MNU, yet the folder on the command line wins: the screen must
  // show that folder's own top menu.
  WriteReturnState("TOOLS.MNU", "Tools");
  headless::set_command_tail(" C:\\OTHER");
  const int shot = Snap(500);
  Esc();
  EXPECT_EQ(RunEditor(), 0);
  // Slot A is on row 10, so C, the third, is on row 12.
  EXPECT_EQ(Shot(shot).text(12, 9, 9), "Elsewhere");
  EXPECT_EQ(Shot(shot).text(8, Centred(9), 9), "Main Menu");
}

TEST_F(EditorOpens, AFolderWithoutMenusOffersAnEmptyTopMenu) {
  EXPECT_EQ(pc::make_dir("C:\\EMPTY", pc::Access::Shared), pc::kOk);
  headless::set_command_tail(" C:\\EMPTY");
  const int asked = Snap(500);
  // Answering y makes a menu that already counts as changed, so the Esc below asks about saving
  // and s writes the file.
  Type("y");
  const int made = Snap();
  Esc();
  Type("s");
  EXPECT_EQ(RunEditor(), 0);
  EXPECT_NE(Message(Shot(asked)).find("MAIN.MNU is not there: make a new top menu? Y/N"), std::string::npos);
  EXPECT_NE(Shot(made).row(5).find("MAIN.MNU: changes not saved"), std::string::npos) << Shot(made).row(5);
  menu::MenuTable top;
  ASSERT_EQ(menu::ReadMenuFile("C:\\EMPTY\\MAIN.MNU", top, key_), 0);
  EXPECT_EQ(top.parent_name.view(), "None");
}

TEST_F(EditorOpens, NoTopMenuWhenTheUserSaysNo) {
  EXPECT_EQ(pc::make_dir("C:\\EMPTY", pc::Access::Shared), pc::kOk);
  headless::set_command_tail(" C:\\EMPTY");
  // The n ends the run by itself, without an Esc and with exit code 0: declining is not a failure
  // to start.
  Type("n");
  EXPECT_EQ(RunEditor(), 0);
  EXPECT_FALSE(Exists("C:\\EMPTY\\MAIN.MNU"));
}

// The reason stays on row 25 for a while, and the exit code tells the
// launcher that the editor did not run.
TEST_F(EditorOpens, ARefusedScrambleKeyIsAFailureToStart) {
  // This value breaks the rule in three ways: 9 characters instead of 21, o and t repeated, and a
  // blank, code 32, below 33.
  headless::set_env("TAVKEY", "too short");
  const int shot = Snap(500);
  EXPECT_EQ(RunEditor(), 1);
  EXPECT_EQ(Message(Shot(shot)), "TAVKEY must hold 21 different characters of codes 33 to 126");
}

TEST_F(EditorOpens, AClickOnAnEmptySlotSelectsIt) {
  Click(14, 9);  // slot E
  const int shot = Snap();
  Esc();
  EXPECT_EQ(RunEditor(), 0);
  EXPECT_EQ(Shot(shot).attr(14, 9), kHighlight);
  // Entry A, highlighted at the start, must go back to the plain colour when the highlight moves.
  EXPECT_EQ(Shot(shot).attr(10, 9), kItem);
  EXPECT_EQ(Shot(shot).row(24), std::string(80, '\xB0')) << "an empty slot has no description";
}

TEST_F(EditorOpens, ADoubleClickEditsTheEntry) {
  DoubleClick(11, 12);  // slot B
  const int form = Snap();
  // One Esc closes the untouched form, the next leaves the editor.
  Esc();
  Esc();
  EXPECT_EQ(RunEditor(), 0);
  EXPECT_NE(Shot(form).row(7).find("[ Entry B ]"), std::string::npos) << Shot(form).row(7);
  EXPECT_NE(Shot(form).row(10).find("Date"), std::string::npos);
}

TEST_F(EditorOpens, EnterOnASubMenuEntryOpensItsMenu) {
  Enter();
  const int shot = Snap();
  Esc();
  Esc();
  EXPECT_EQ(RunEditor(), 0);
  EXPECT_EQ(Shot(shot).text(8, Centred(5), 5), "Tools");
  EXPECT_EQ(Shot(shot).text(10, 9, 4), "List");
}

// In the reader mode the cursor rests on the first letter of the
// highlighted entry after every key, and no clock is drawn.
TEST_F(EditorOpens, InTheReaderModeTheCursorRestsOnTheHighlightedEntry) {
  headless::set_env("TAVREADER", "1");
  headless::set_command_tail(" /Sales Department /Building 4");
  struct Step {
    uint8_t scan;  // 0 for none
    int slot;
  };
  // The 26 slots stand in two columns of 13. Right adds 13, so slot 2 goes to 15; Up then gives
  // 14, the top of the second column, and End and Home go to 26 and 1.
  const Step steps[] = {{0, 1}, {scan::kDown, 2}, {scan::kRight, 15}, {scan::kUp, 14}, {scan::kEnd, 26}, {scan::kHome, 1}};
  std::vector<int> shots;
  for (const Step& step : steps) {
    if (step.scan != 0) Press(step.scan);
    // The first screen waits 2000 ms so that a clock, were one drawn, would have had time to show;
    // the later ones only follow a key.
    shots.push_back(Snap(step.scan == 0 ? 2000 : 150));
  }
  Esc();
  EXPECT_EQ(RunEditor(), 0);
  // The screens are taken while RunEditor plays the script, so a second loop checks them by the
  // numbers kept above.
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const Screen& shot = Shot(shots[i]);
    SCOPED_TRACE(testing::Message() << "step " << i << ", slot " << steps[i].slot);
    EXPECT_EQ(shot.cursor_row, SlotRow(steps[i].slot));
    EXPECT_EQ(shot.cursor_col, SlotCol(steps[i].slot));
    EXPECT_EQ(shot.attr(SlotRow(steps[i].slot), SlotCol(steps[i].slot)), kHighlight);
    EXPECT_EQ(shot.text(1, 71, 7).find(':'), std::string::npos) << "a clock: " << shot.text(1, 71, 7);
  }
}

}  // namespace

}  // namespace editor_test
