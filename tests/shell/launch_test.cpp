// Launching entries: parameters, the three hand-off files byte for byte,
// the restart that reopens the menu, the configuration program hand-off, and
// hand-off files that cannot be written.
#include <string>

#include "platform/headless/headless.h"
#include "scenario.h"

namespace shell_test {
namespace {

// The batch holds the commands to run and the return file the scrambled state that the next start
// reads. The pause file is empty and counts by being there.
const std::string kBatch = "C:\\TEMP\\$$MENU$$.BAT";
const std::string kPause = "C:\\TEMP\\$PAUSE$.FIL";
const std::string kReturn = "C:\\TEMP\\$RETURN$.FIL";

// Three linked menus for the launch tests: MAIN opens TOOLS, TOOLS opens DISK, and both sub-menus
// name their parent. Tests queue keys and snapshots first, let Run play them, and read the shots
// afterwards. Several tests call SetUp again for each case, so it has to give a fresh start every
// time.
class ShellLaunch : public ShellScenario {
 protected:
  void SetUp() override {
    ShellScenario::SetUp();
    // The values after the letter are text, command, location, description, pause, prompt and
    // parameter prompt. Only B has both flags set to a capital Y; D carries a small y to show that
    // it does not count.
    WriteMenu("MAIN.MNU", Menu({
                              {'A', "Word Processing", "WP", "F:\\APPS\\WP"},
                              {'B', "Spreadsheet", "CALC", "G:\\CALC", "Figures", "Y", "Y", "Sheet name"},
                              {'C', "Tools", "TOOLS.MNU", "[menu]"},
                              {'D', "Pause small y", "LIST", "C:\\", "", "y"},
                          }));
    WriteMenu("TOOLS.MNU", Menu({{'B', "Disk Utilities", "DISK.MNU", "[menu]"}}, "MAIN.MNU", "Main Menu"));
    WriteMenu("DISK.MNU", Menu({{'A', "Check Disk", "CHKDSK", "C:\\DOS"}, {'B', "Format", "FORMAT"}}, "TOOLS.MNU",
                               "Tools"));
  }
};

TEST_F(ShellLaunch, WordProcessingExampleByteForByte) {
  Type("a");
  EXPECT_EQ(Run(), 0);
  // The location is split into a drive line and a cd line. The path keeps the blanks of its
  // 20-character field: without "F:" 18 positions remain, and \APPS\WP fills 8 of them, so 10
  // blanks follow. The command ends in two blanks when no parameter was asked for.
  EXPECT_EQ(ReadHost(kBatch),
            "echo off\r\ncls\r\necho Loading Word Processing...\r\nF:\r\ncd \\APPS\\WP          \r\nWP  \r\n");
  std::vector<std::string> state = ReturnState();
  // The state is the menu file, its title, then the drive and directory.
  EXPECT_EQ(state, (std::vector<std::string>{"MAIN.MNU", "Main Menu", "C:", "\\"}));
  for (const std::string& line : Lines(kReturn))
    for (unsigned char c : line) EXPECT_GE(c, 128) << "scrambled";
  EXPECT_FALSE(Exists(kPause));
  // The loading message stays: the screen is not cleared.
  const std::string loading = " Loading Word Processing... ";
  // Centred gives a screen column counted from 1, while substr counts from 0.
  EXPECT_EQ(headless::row_text(24).substr(Centred(loading.size()) - 1, loading.size()), loading);
  // Bit 7 of the attribute makes the text blink on top of the item colour.
  EXPECT_EQ(headless::cell(24, Centred(loading.size())).attr, kItem | 0x80);
}

// Enter takes the typed text without its outer blanks. An arrow or function key launches as well
// but drops what was typed, so "abc" does not reach the command. Esc goes back to the menu and
// writes nothing.
TEST_F(ShellLaunch, ParameterPrompt) {
  struct Case {
    const char* what;
    std::function<void(ShellLaunch&)> answer;
    std::string line6;  // empty: cancelled, no files
  } cases[] = {
      {"typed text", [](ShellLaunch& t) { t.Type("  budget.wks "); t.Key(key::kEnter); }, "CALC budget.wks"},
      {"empty answer", [](ShellLaunch& t) { t.Key(key::kEnter); }, "CALC "},
      {"arrow key", [](ShellLaunch& t) { t.Type("abc"); t.Key(0, scan::kUp); }, "CALC "},
      {"function key", [](ShellLaunch& t) { t.Key(0, scan::F(1)); }, "CALC "},
      {"Esc", [](ShellLaunch& t) { t.Type("abc"); t.Key(key::kEsc); }, ""},
  };
  for (const Case& c : cases) {
    // The Esc case expects no hand-off files although the cases before it wrote some, so it
    // depends on this fresh start.
    SetUp();
    Type("b");
    int prompt = Snap();
    c.answer(*this);
    int after = Snap();
    // After Esc the shell is still running, and this key is what ends the run.
    Key(0, scan::Alt('X'));
    EXPECT_EQ(Run(), 0) << c.what;
    const std::string text = " Sheet name ";
    EXPECT_EQ(Shot(prompt).text(24, 1, text.size()), text) << c.what;
    EXPECT_EQ(Shot(prompt).attr(24, 1), kItem);
    // The prompt with its blanks takes columns 1 to 12, so the field begins at 13 and its 28
    // columns end at 40. Column 41 must no longer be highlighted.
    EXPECT_EQ(Shot(prompt).text(24, 13, 28), std::string(28, ' ')) << "the field";
    EXPECT_EQ(Shot(prompt).attr(24, 13), kHighlight);
    EXPECT_EQ(Shot(prompt).attr(24, 40), kHighlight);
    EXPECT_NE(Shot(prompt).attr(24, 41), kHighlight);
    if (c.line6.empty()) {
      EXPECT_FALSE(Exists(kBatch)) << c.what;
      EXPECT_FALSE(Exists(kReturn)) << c.what;
      EXPECT_FALSE(Exists(kPause)) << c.what;
      EXPECT_EQ(Shot(after).text(24, Centred(9), 9), " Figures ") << "description shown again";
    } else {
      std::vector<std::string> lines = Lines(kBatch);
      ASSERT_EQ(lines.size(), 6u) << c.what;
      // With an empty answer one blank follows the command, not the two of an entry that asks for
      // nothing.
      EXPECT_EQ(lines[5], c.line6) << c.what;
      EXPECT_EQ(lines[3], "G:");
      // \CALC fills 5 of the 18 path positions, which leaves 13 blanks.
      EXPECT_EQ(lines[4], "cd \\CALC" + std::string(13, ' '));
    }
  }
}

// Entry A leaves the pause field unset and D holds a small y, so neither writes the marker. B
// holds the capital Y and does.
TEST_F(ShellLaunch, PauseMarkerOnlyForCapitalY) {
  struct Case {
    const char* key;
    bool pause;
  } cases[] = {{"a", false}, {"d", false}};
  for (const Case& c : cases) {
    SetUp();
    Type(c.key);
    Run();
    EXPECT_EQ(Exists(kPause), c.pause) << c.key;
  }
  SetUp();
  Type("b");
  // Entry B asks for a parameter first, so Enter has to answer the prompt before the launch takes
  // place.
  Key(key::kEnter);
  Run();
  ASSERT_TRUE(Exists(kPause));
  EXPECT_EQ(ReadHost(kPause), "");
}

// A marker left behind (a shell started by hand launched a pausing entry and
// no launcher ran it) must not make the next launch without a pause pause.
TEST_F(ShellLaunch, LaunchWithoutPauseRemovesAStaleMarker) {
  struct Case {
    const char* what;
    std::function<void(ShellLaunch&)> choose;
    bool pause;
  } cases[] = {
      {"entry without pause", [](ShellLaunch& t) { t.Type("a"); }, false},
      {"configuration program",
       [](ShellLaunch& t) {
         headless::set_command_tail(" /Sales Department" + std::string(34, ' ') + " /Building 4" + std::string(40, ' '));
         t.Type("c");
         t.Key(0, scan::Alt('C'));
       },
       false},
      {"entry with pause", [](ShellLaunch& t) { t.Type("b"); t.Key(key::kEnter); }, true},
  };
  for (const Case& c : cases) {
    SetUp();
    WriteHost(kPause, "");
    WriteHost("C:\\TEMP\\TAVEDIT.EXE", "");
    c.choose(*this);
    ASSERT_EQ(Run(), 0) << c.what;
    ASSERT_TRUE(Exists(kBatch)) << c.what;
    EXPECT_EQ(Exists(kPause), c.pause) << c.what;
  }
}

TEST_F(ShellLaunch, TwoLevelsDeepAndTheRestartReopensTheSubMenu) {
  Type("c");
  Type("b");
  Key(0, scan::kDown);  // to Format
  Key(key::kEnter);
  // The second run reads the files that this one leaves, so the test stops here if the launch
  // failed.
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(Lines(kBatch).at(5), "FORMAT  ");
  EXPECT_EQ(ReturnState(), (std::vector<std::string>{"DISK.MNU", "Disk Utilities", "C:", "\\"}));

  // The launcher would run the batch now and start the shell again with the
  // hand-off files left in place.
  t_ = headless::now_ms() + 500;
  // Taken before any key of the second run, so it shows what the restart alone put on the screen.
  int shot = Snap();
  Key(key::kEsc);  // back to the parent named in the sub-menu file
  int parent = Snap();
  Key(0, scan::Alt('X'));
  // This run starts the shell anew, with the return file naming DISK.MNU as the menu to open.
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(Shot(shot).text(8, Centred(14), 14), "Disk Utilities");
  EXPECT_EQ(Shot(shot).text(10, 9, 10), "Check Disk");
  // Format was launched from slot 2, but the state holds no slot, so the reopened menu starts on
  // slot 1.
  EXPECT_EQ(Shot(shot).attr(10, 9), kHighlight) << "on slot 1";
  EXPECT_EQ(Shot(shot).attr(11, 9), kItem);
  EXPECT_EQ(Shot(parent).text(8, Centred(5), 5), "Tools");
  // The first run wrote both files, so their absence shows that the restarted shell removed them.
  EXPECT_FALSE(Exists(kReturn));
  EXPECT_FALSE(Exists(kBatch));
}

TEST_F(ShellLaunch, HandOffFailureKeepsTheMenu) {
  headless::set_env("MENUTEMP", "C:\\MISSING");
  int before = Snap();
  uint32_t at = Key(key::kEnter);
  int message = Snap(1000);
  Wait(5000);
  int after = Snap();
  Key(0, scan::Alt('X'));
  EXPECT_EQ(Run(), 0);
  EXPECT_NE(Shot(message).row(25).find(kHandOffFailed), std::string::npos) << Shot(message).row(25);
  const std::string where = "In C:\\MISSING\\: path not found";
  EXPECT_EQ(Shot(message).text(24, Centred(where.size()), where.size()), where) << "the folder and DOS's reason";
  EXPECT_TRUE(Shot(before).same_except_clock(Shot(after))) << "menu back as before, bottom bar included";
  EXPECT_GE(headless::now_ms(), at + 5000) << "the shell stayed";
  EXPECT_FALSE(Exists("C:\\MISSING\\$$MENU$$.BAT"));
}

TEST_F(ShellLaunch, EditorNotAvailableRestoresTheScreen) {
  // Moving the highlight off slot 1 makes the comparison also show that its place is kept when the
  // screen comes back.
  Key(0, scan::kDown);
  int before = Snap();
  Key(0, scan::Alt('C'));
  int message = Snap();
  Wait(3000);
  int after = Snap();
  Key(0, scan::Alt('C'));
  Snap();
  uint32_t key = Key('x');  // ends the second message at once, and is consumed
  int after_key = Snap();
  Key(0, scan::Alt('X'));
  EXPECT_EQ(Run(), 0);
  const std::string text(kEditorMissing);
  EXPECT_EQ(Shot(message).text(25, 5, text.size()), text);
  EXPECT_EQ(Shot(message).attr(25, 5), kItem);
  EXPECT_TRUE(Shot(before).same_except_clock(Shot(after)));
  // The key that ends the message must not act on the menu as well.
  EXPECT_TRUE(Shot(before).same_except_clock(Shot(after_key))) << key;
  EXPECT_FALSE(Exists(kBatch));
}

TEST_F(ShellLaunch, EditorHandOffWritesFourLines) {
  // The two header texts come padded with blanks; the batch line must hold them trimmed, with one
  // blank between.
  headless::set_command_tail(" /Sales Department" + std::string(34, ' ') + " /Building 4" + std::string(40, ' '));
  // An empty file is enough, because the shell looks for the program and leaves running it to the
  // batch.
  WriteHost("C:\\TEMP\\TAVEDIT.EXE", "");
  Type("c");  // from a sub-menu
  int before = Snap();
  Key(0, scan::Alt('C'));
  ASSERT_EQ(Run(), 0);
  // %menutemp% is written as it stands, so the command processor fills in the folder when the
  // batch runs.
  EXPECT_EQ(ReadHost(kBatch),
            "echo off\r\ncls\r\necho Loading Configuration Program...\r\n"
            "%menutemp%\\TAVEDIT /Sales Department /Building 4\r\n");
  // The state names the sub-menu, so the configuration program returns the user to Tools and not
  // to the main menu.
  EXPECT_EQ(ReturnState(), (std::vector<std::string>{"TOOLS.MNU", "Tools", "C:", "\\"}));
  EXPECT_FALSE(Exists(kPause));
  EXPECT_EQ(headless::row_text(3), Shot(before).row(3)) << "header lines unchanged";
  EXPECT_EQ(headless::row_text(4), Shot(before).row(4));
  const std::string loading(kLoadingEditor);
  EXPECT_EQ(headless::row_text(24).substr(Centred(loading.size()) - 1, loading.size()), loading);
  EXPECT_EQ(headless::cell(24, Centred(loading.size())).attr, kItem | 0x80);
}

// A field that goes into the launch batch with a character below code 32
// would make lines of its own there (a CR LF in the command) or change how
// the batch runs: the entry is refused with the error beep and a message,
// and no file is written.
TEST_F(ShellLaunch, AnEntryWithAControlCharacterIsRefused) {
  struct Case {
    const char* what;
    Entry entry;
  } cases[] = {
      {"command with CR LF", {'A', "Word Processing", "WP\r\necho INJECTED", "F:\\APPS\\WP"}},
      {"command with a tab inside", {'A', "Word Processing", "WP\tX", "F:\\APPS\\WP"}},
      {"item text with LF", {'A', "Word\nProcessing", "WP", "F:\\APPS\\WP"}},
      {"location with Ctrl-Z", {'A', "Word Processing", "WP", "F:\\APPS\x1A"}},
      // The item text goes into the echo line, which cannot escape what the
      // interpreter takes as redirection, a pipe or a variable.
      {"item text with >", {'A', "Mail > HACKED.TXT x", "MAIL", "C:\\MAIL"}},
      {"item text with <", {'A', "Mail < IN", "MAIL", "C:\\MAIL"}},
      {"item text with |", {'A', "Mail | DEL", "MAIL", "C:\\MAIL"}},
      {"item text with %", {'A', "Sales %MENUFILE% x", "MAIL", "C:\\MAIL"}},
  };
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(c.what);
    WriteMenu("MAIN.MNU", Menu({c.entry}));
    int before = Snap();
    Type("a");
    int message = Snap();
    Wait(3000);
    int after = Snap();
    Key(0, scan::Alt('X'));
    EXPECT_EQ(Run(), 0);
    const std::string text = " This entry holds a control character... See your network administrator. ";
    EXPECT_EQ(Shot(message).text(25, Centred(text.size()), text.size()), text);
    EXPECT_TRUE(Shot(before).same_except_clock(Shot(after))) << "the menu as before";
    ASSERT_FALSE(headless::tones().empty());
    EXPECT_EQ(headless::tones()[0].hertz, 300) << "the error beep";
    EXPECT_FALSE(Exists(kBatch));
    EXPECT_FALSE(Exists(kReturn));
  }
}

// The header lines go into the batch line that starts the editor: one with
// a control character, or with what the interpreter acts on there, is refused.
TEST_F(ShellLaunch, HeaderLinesWithAControlCharacterDoNotGoToTheEditor) {
  for (const char* tail : {" /Sales\x1B[2J /Building 4", " /Sales %MENUFILE% x /Building 4", " /Sales /Mail > X",
                           " /a < b /c", " /a | b /c"}) {
    SetUp();
    SCOPED_TRACE(tail);
    headless::set_command_tail(tail);
    WriteHost("C:\\TEMP\\TAVEDIT.EXE", "");
    int before = Snap();
    Key(0, scan::Alt('C'));
    int message = Snap();
    Wait(3000);
    int after = Snap();
    Key(0, scan::Alt('X'));
    EXPECT_EQ(Run(), 0);
    const std::string text = " The header lines hold a control character... See your network administrator. ";
    EXPECT_EQ(Shot(message).text(25, Centred(text.size()), text.size()), text);
    EXPECT_TRUE(Shot(before).same_except_clock(Shot(after)));
    EXPECT_FALSE(Exists(kBatch));
  }
}

}  // namespace
}  // namespace shell_test
