// Changing the menus: the form field by field, refused values, new and
// deleted entries, moves, copy and paste, sub-menus and titles.
#include "editor_fixture.h"
#include "platform/headless/headless.h"
#include "platform/pc.h"

namespace editor_test {

namespace {

class EditorEdits : public EditorScenario {
 protected:
  void SetUp() override {
    EditorScenario::SetUp();
    WriteMenu("MAIN.MNU", Menu({{'A', "Tools", "TOOLS.MNU", "[menu]"}, {'B', "Old", "old", "C:\\"}}));
    WriteMenu("TOOLS.MNU", Menu({{'A', "List", "ls", "C:\\"}}, "MAIN.MNU", "Main Menu"));
  }
  // Saves (the message that follows takes the next key), then leaves.
  void SaveAndLeave() {
    Press(scan::F(2));
    Wait(3500);
    Esc();
  }
};

TEST_F(EditorEdits, EveryFieldOfAProgramEntry) {
  Type("b");
  Enter();
  Tab();                                  // kind P
  Erase(3), Type("New Text"), Tab();
  Type("Letters and reports"), Tab();
  Erase(2), Type("D"), Tab();
  Erase(1), Type("\\APPS\\WP"), Tab();
  Erase(3), Type("wp /r"), Tab();
  Type("Y"), Tab();
  Type("y"), Tab();
  Type("Document name"), Tab();
  Type("SECRET~");
  Enter();                                // the last field: the form is done
  SaveAndLeave();
  EXPECT_EQ(RunEditor(), 0);
  const menu::MenuItem item = ReadMenu("MAIN.MNU").items[1];
  EXPECT_EQ(item.text.view(), Pad("New Text", 30));
  EXPECT_EQ(item.description.view(), Pad("Letters and reports", 50));
  EXPECT_EQ(item.location.view(), Pad("D:\\APPS\\WP", 20));
  EXPECT_EQ(item.command.view(), Pad("wp /r", 30));
  EXPECT_EQ(item.pause.view(), "Y");
  EXPECT_EQ(item.prompt.view(), "Y");
  EXPECT_EQ(item.parameter_prompt.view(), Pad("Document name", 50));
  EXPECT_EQ(item.password.view(), Pad("SECRET~", 10));
}

TEST_F(EditorEdits, EscInTheFormChangesNothing) {
  Type("b");
  Enter();
  Tab(), Erase(3), Type("Other"), Esc();
  const int shot = Snap();
  Esc();
  EXPECT_EQ(RunEditor(), 0);
  EXPECT_EQ(Shot(shot).text(11, 9, 3), "Old");
  EXPECT_EQ(Shot(shot).row(5).find("not saved"), std::string::npos);
}

TEST_F(EditorEdits, ANewEntryInAnEmptySlot) {
  Type("e");
  Press(scan::kIns);
  Tab(), Type("Calculator"), Tab(), Tab(), Type("C:"), Tab(), Type("\\"), Tab(), Type("bc");
  Press(scan::F(2));  // the form is done
  Type("f");
  Enter();     // Enter on an empty slot makes a new entry too
  Tab(), Type("Clock"), Tab(), Tab(), Tab(), Tab(), Type("date");
  Press(scan::F(2));
  SaveAndLeave();
  EXPECT_EQ(RunEditor(), 0);
  const menu::MenuTable main = ReadMenu("MAIN.MNU");
  EXPECT_EQ(main.items[4].text.view(), Pad("Calculator", 30));
  EXPECT_EQ(main.items[4].location.view(), Pad("C:\\", 20));
  EXPECT_EQ(main.items[4].command.view(), Pad("bc", 30));
  EXPECT_EQ(main.items[5].text.view(), Pad("Clock", 30));
  EXPECT_EQ(main.items[5].location.view(), std::string(20, ' '));
  EXPECT_EQ(main.items[5].command.view(), Pad("date", 30));
}

TEST_F(EditorEdits, InsOnAnEntryIsRefused) {
  Type("b");
  Press(scan::kIns);
  const int shot = Snap();
  Wait(3500);
  Esc();
  EXPECT_EQ(RunEditor(), 0);
  EXPECT_EQ(Message(Shot(shot)), "Slot B is in use: Enter edits it, Del deletes it");
  EXPECT_EQ(Beeps(), 1u);
}

TEST_F(EditorEdits, DeleteAsksFirst) {
  Type("b");
  Press(scan::kDel);
  const int asked = Snap();
  Type("n");
  const int kept = Snap();
  Press(scan::kDel);
  Type("y");
  const int deleted = Snap();
  SaveAndLeave();
  EXPECT_EQ(RunEditor(), 0);
  EXPECT_EQ(Message(Shot(asked)), "Delete entry B, Old? Y/N");
  EXPECT_EQ(Shot(kept).text(11, 9, 3), "Old");
  EXPECT_EQ(Shot(deleted).text(11, 9, 30), std::string(30, ' '));
  EXPECT_TRUE(ReadMenu("MAIN.MNU").items[1].is_empty());
}

struct SubMenuDeleteCase {
  const char* name;
  char answer;            // to "Delete the menu file TOOLS.MNU too?"
  bool other_opener;      // slot C opens TOOLS.MNU as well
  bool file_stays;
};

void PrintTo(const SubMenuDeleteCase& c, std::ostream* os) { *os << c.name; }

class EditorDeletesSubMenu : public EditorEdits, public ::testing::WithParamInterface<SubMenuDeleteCase> {};

TEST_P(EditorDeletesSubMenu, AndItsFileOnlyWhenNothingElseOpensIt) {
  const SubMenuDeleteCase& c = GetParam();
  if (c.other_opener)
    WriteMenu("MAIN.MNU", Menu({{'A', "Tools", "TOOLS.MNU", "[menu]"}, {'C', "More Tools", "TOOLS.MNU", "[menu]"}}));
  Press(scan::kDel);
  Type("y");
  const int asked = Snap();
  Type(std::string(1, c.answer));
  Wait(3500);
  SaveAndLeave();
  EXPECT_EQ(RunEditor(), 0);
  EXPECT_EQ(Message(Shot(asked)), "Delete the menu file TOOLS.MNU too? Y/N");
  EXPECT_EQ(Exists("C:\\MENUS\\TOOLS.MNU"), c.file_stays);
  EXPECT_TRUE(ReadMenu("MAIN.MNU").items[0].is_empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, EditorDeletesSubMenu,
                         ::testing::Values(SubMenuDeleteCase{"Yes", 'y', false, false},
                                           SubMenuDeleteCase{"No", 'n', false, true},
                                           SubMenuDeleteCase{"YesButAnotherEntryOpensIt", 'y', true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// An entry of a menu that opens that very menu: the top menu named as a
// sub-menu, or the menu on screen (here reached from the shell alone).
// Deleting it offers no deletion of the menu's file, and F2 writes the menu
// without the entry.
struct OwnMenuCase {
  const char* name;
  const char* file;   // the menu on screen, whose entry A opens it
};

void PrintTo(const OwnMenuCase& c, std::ostream* os) { *os << c.name; }

class EditorDeletesAnEntryOpeningItsMenu : public EditorEdits, public ::testing::WithParamInterface<OwnMenuCase> {};

TEST_P(EditorDeletesAnEntryOpeningItsMenu, AndSavesTheMenuWithoutIt) {
  const std::string file = GetParam().file;
  const std::string parent = file == "MAIN.MNU" ? "None" : "MAIN.MNU";
  WriteMenu(file, Menu({{'A', "Again", file, "[menu]"}, {'B', "Old", "old", "C:\\"}}, parent, "Main Menu"));
  if (file != "MAIN.MNU") {
    WriteReturnState(file, "Again");
    headless::set_command_tail(" /Header one /Header two");
  }
  Press(scan::kDel);
  Type("y");
  const int deleted = Snap();
  Type("y");  // a yes to a question about the file, were one asked
  Press(scan::F(2));
  const int saved = Snap();
  Wait(3500);
  Esc();
  Esc();
  EXPECT_EQ(RunEditor(), 0);
  EXPECT_EQ(Message(Shot(deleted)).find("Delete the menu file"), std::string::npos) << Message(Shot(deleted));
  EXPECT_NE(Shot(deleted).row(5).find(file + ": changes not saved"), std::string::npos) << Shot(deleted).row(5);
  EXPECT_EQ(Message(Shot(saved)), "Saved");
  const menu::MenuTable on_disk = ReadMenu(file);
  EXPECT_TRUE(on_disk.items[0].is_empty());
  EXPECT_EQ(on_disk.items[1].text.view(), Pad("Old", 30));
}

INSTANTIATE_TEST_SUITE_P(Cases, EditorDeletesAnEntryOpeningItsMenu,
                         ::testing::Values(OwnMenuCase{"TopMenu", "MAIN.MNU"}, OwnMenuCase{"MenuOnScreen", "LOOP.MNU"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The top menu is no sub-menu: Enter on an entry that names it says so.
TEST_F(EditorEdits, EnterOnAnEntryNamingTheTopMenuIsRefused) {
  WriteMenu("MAIN.MNU", Menu({{'A', "Home", " main.mnu", "[menu]"}}));
  Enter();
  const int refused = Snap();
  Wait(3500);
  Esc();
  EXPECT_EQ(RunEditor(), 0);
  EXPECT_EQ(Message(Shot(refused)), "Menu file opens the top menu: a loop of sub-menus (Alt-M is the way back)");
  EXPECT_EQ(Beeps(), 1u);
}

TEST_F(EditorEdits, MovesSwapNeighbouringSlots) {
  Press(scan::kCtrlDown);
  const int moved = Snap();
  Press(scan::kCtrlUp);
  Press(scan::kCtrlUp);  // slot 1 has nothing above it
  Type("a");
  Press(scan::kCtrlDown);
  SaveAndLeave();
  EXPECT_EQ(RunEditor(), 0);
  EXPECT_EQ(Shot(moved).text(10, 9, 3), "Old");
  EXPECT_EQ(Shot(moved).text(11, 9, 5), "Tools");
  EXPECT_EQ(Shot(moved).attr(11, 9), 0x74) << "the highlight moves with the entry";
  EXPECT_EQ(Beeps(), 1u);
  const menu::MenuTable main = ReadMenu("MAIN.MNU");
  EXPECT_EQ(main.items[0].text.view(), Pad("Old", 30));
  EXPECT_EQ(main.items[1].text.view(), Pad("Tools", 30));
  EXPECT_EQ(main.items[1].command.view(), Pad("TOOLS.MNU", 30));
}

TEST_F(EditorEdits, CopyAndPasteIntoAnotherMenu) {
  Enter();          // into TOOLS
  Press(scan::F(5));
  Wait(3500);
  Esc();            // back in MAIN
  Type("d");
  Press(scan::F(6));
  SaveAndLeave();
  EXPECT_EQ(RunEditor(), 0);
  const menu::MenuItem pasted = ReadMenu("MAIN.MNU").items[3];
  EXPECT_EQ(pasted.text.view(), Pad("List", 30));
  EXPECT_EQ(pasted.command.view(), Pad("ls", 30));
}

// A new sub-menu entry makes its menu: the parent link names the menu that
// holds the entry, the parent title is the title that menu is shown with.
TEST_F(EditorEdits, ANewSubMenuGetsItsFileParentLinkAndTitle) {
  Type("c");
  Press(scan::kIns);
  Type("M"), Tab(), Type("Utilities"), Tab(), Tab(), Type("util.mnu");
  Press(scan::F(2));
  Enter();          // opens the new menu
  const int opened = Snap();
  Press(scan::kIns);
  Type("M"), Tab(), Type("Deeper"), Tab(), Tab(), Type("DEEP.MNU");
  Press(scan::F(2));
  Esc();
  SaveAndLeave();
  EXPECT_EQ(RunEditor(), 0);
  EXPECT_EQ(Shot(opened).text(8, Centred(9), 9), "Utilities");
  EXPECT_EQ(ReadMenu("MAIN.MNU").items[2].command.view(), Pad("UTIL.MNU", 30));
  const menu::MenuTable util = ReadMenu("UTIL.MNU");
  EXPECT_EQ(util.parent_name.view(), "MAIN.MNU");
  EXPECT_EQ(util.parent_title.view(), "Main Menu");
  EXPECT_EQ(util.items[0].location.view(), Pad("[menu]", 20));
  const menu::MenuTable deep = ReadMenu("DEEP.MNU");
  EXPECT_EQ(deep.parent_name.view(), "UTIL.MNU");
  EXPECT_EQ(deep.parent_title.view(), "Utilities");
}

// The title of a sub-menu is the text of the entry that opens it, and the
// parent title of its own sub-menus.
TEST_F(EditorEdits, TheTitleOfASubMenu) {
  WriteMenu("TOOLS.MNU", Menu({{'A', "Deep", "DEEP.MNU", "[menu]"}}, "MAIN.MNU", "Main Menu"));
  WriteMenu("DEEP.MNU", Menu({}, "TOOLS.MNU", "Tools"));
  Enter();
  Press(scan::F(3));
  Erase(5), Type("Gadgets"), Enter();
  const int retitled = Snap();
  Esc();
  Press(scan::F(3));  // the top menu's title is the shell's own
  const int refused = Snap();
  Wait(3500);
  SaveAndLeave();
  EXPECT_EQ(RunEditor(), 0);
  EXPECT_EQ(Shot(retitled).text(8, Centred(7), 7), "Gadgets");
  EXPECT_EQ(Message(Shot(refused)), "The shell always shows the top menu as Main Menu");
  EXPECT_EQ(ReadMenu("MAIN.MNU").items[0].text.view(), Pad("Gadgets", 30));
  EXPECT_EQ(ReadMenu("DEEP.MNU").parent_title.view(), "Gadgets");
}

// Each value the rules refuse: the error beep, the reason on row 25, and the
// field still open, so that the value typed after it is taken. The form is
// a new entry in slot Z of TOOLS.MNU, a sub-menu of MAIN.MNU.
struct RefusedCase {
  const char* name;
  std::string before;     // typed before the fields, one Tab after each character but the last
  int tabs;               // to the field
  std::string value;
  std::string message;
  std::string mended;     // typed after Backspace over the value
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class EditorRefuses : public EditorEdits, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(EditorRefuses, TheValueWithTheReasonAndKeepsTheFieldOpen) {
  const RefusedCase& c = GetParam();
  WriteReturnState("TOOLS.MNU", "Tools");
  headless::set_command_tail(" /Head /Two");
  Type("z");
  Press(scan::kIns);
  Type(c.before);
  for (int i = 0; i < c.tabs; ++i) Tab();
  Type(c.value);
  Tab();
  const int refused = Snap();
  int cursor_row = 0, cursor_col = 0;
  Do(now(), [&] {
    bool visible;
    headless::cursor(cursor_row, cursor_col, visible);
  });
  Erase(static_cast<int>(c.value.size()));
  Type(c.mended);
  Tab();
  const int taken = Snap();
  Esc();
  Esc();
  Esc();
  EXPECT_EQ(RunEditor(), 0);
  EXPECT_EQ(Message(Shot(refused)), c.message);
  EXPECT_EQ(Beeps(), 1u);
  EXPECT_GT(cursor_row, 8) << "the cursor stays in the form";
  EXPECT_EQ(Message(Shot(taken)).rfind("Enter/Tab: next", 0), 0u) << Message(Shot(taken));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditorRefuses,
    ::testing::Values(
        RefusedCase{"PasswordWithSmallLetters", "", 9, "secret",
                    "Password has lower-case letters, which users could never type", "SECRET"},
        RefusedCase{"PasswordWithALeadingBlank", "", 9, " OPEN",
                    "Password starts or ends with a blank, which the shell ignores", "OPEN"},
        RefusedCase{"DriveWithoutALetter", "", 3, "1", "Location must start with a drive such as C:", "C"},
        RefusedCase{"PauseFlagNeitherYNorN", "", 6, "X",
                    "Pause flag must be Y or blank, and only a capital Y means yes", "Y"},
        RefusedCase{"TextWithCode127", "", 1, "A\x7F", "Item text holds a character outside codes 32 to 126", "A"},
        RefusedCase{"TextWithARedirection", "", 1, "Mail > X", "Item text holds < > | or %, which the launch batch would act on",
                    "Mail"},
        RefusedCase{"TextWithAVariable", "", 1, "100%", "Item text holds < > | or %, which the launch batch would act on",
                    "100"},
        RefusedCase{"KindNeitherPNorM", "", 0, "Q", "Kind is P for a program or M for a sub-menu", "P"},
        RefusedCase{"MenuFileWithoutExtension", "M", 3, "UTIL",
                    "Menu file must name a menu file: 1 to 8 letters or digits and .MNU", "UTIL.MNU"},
        RefusedCase{"MenuFileOfTheTopMenu", "M", 3, "MAIN.MNU",
                    "Menu file opens the top menu: a loop of sub-menus (Alt-M is the way back)", "UTIL.MNU"},
        RefusedCase{"MenuFileOfThisMenu", "M", 3, "TOOLS.MNU",
                    "Menu file opens this menu or one above it: a loop of sub-menus", "UTIL.MNU"},
        RefusedCase{"MenuFileNamedLikeTheConsole", "M", 3, "con.mnu",
                    "Menu file names a device such as CON or NUL, not a menu file", "UTIL.MNU"},
        RefusedCase{"MenuFileNamedLikeASerialPort", "M", 3, "COM1", "Menu file names a device such as CON or NUL, not a menu file",
                    "UTIL.MNU"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace editor_test
