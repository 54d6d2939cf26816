// Passwords: masked input, upper-case comparison, one attempt, the message.
#include <string>

#include "scenario.h"

namespace shell_test {
namespace {

// Drives the password prompt on row 24 with scripted keystrokes and checks whether the entry then
// starts, opens its menu or is refused. The menu built in SetUp has an entry for each kind of
// stored password: upper case, lower case, full length, on a sub-menu, and all blanks. A started
// program is recognised by the batch file left in C:\TEMP, a refusal by the message in a snapshot,
// and a rejected keystroke by a 300 Hz tone. As snapshots are filled during the run, the checks on
// them come after Run.
class ShellPassword : public ShellScenario {
 protected:
  void SetUp() override {
    ShellScenario::SetUp();
    WriteMenu("MAIN.MNU", Menu({
                              {'A', "Payroll", "PAY", "C:\\PAY", "Wages", "N", "N", "", "SECRET"},
                              {'B', "Lower case", "LOW", "C:\\", "", "N", "N", "", "secret"},
                              {'C', "Ten", "TEN", "C:\\", "", "N", "N", "", "ABCDEFGHIJ"},
                              {'D', "Locked menu", "LOCKED.MNU", "[menu]", "", "N", "N", "", "OPEN"},
                              {'E', "Blank password", "FREE", "C:\\", "", "N", "N", "", "          "},
                          }));
    WriteMenu("LOCKED.MNU", Menu({{'A', "Inside", "IN"}}, "MAIN.MNU", "Main Menu"));
  }
  bool Launched() { return Exists("C:\\TEMP\\$$MENU$$.BAT"); }
  // Counts only 300 Hz tones that start at or after from_ms, so sounds of other pitches or from
  // earlier in the run do not matter.
  int Beeps(uint32_t from_ms) {
    int n = 0;
    for (const headless::Tone& t : headless::tones())
      if (t.hertz == 300 && t.start_ms >= from_ms) ++n;
    return n;
  }
};

TEST_F(ShellPassword, Attempts) {
  struct Case {
    std::string entry;
    // Typed letters are raised to upper case but the stored password is compared as it stands:
    // "secret" typed for entry A matches SECRET, while entry B, stored in lower case, can be
    // matched by neither spelling. The blank password of entry E asks for nothing, hence its empty
    // key list.
    std::vector<std::pair<uint8_t, uint8_t>> keys;  // ascii, scan
    bool accepted;
  } cases[] = {
      {"a", {{'S', 0}, {'E', 0}, {'C', 0}, {'R', 0}, {'E', 0}, {'T', 0}, {key::kEnter, 0}}, true},
      {"a", {{'s', 0}, {'e', 0}, {'c', 0}, {'r', 0}, {'e', 0}, {'t', 0}, {key::kEnter, 0}}, true},
      {"a", {{'S', 0}, {'e', 0}, {'C', 0}, {'r', 0}, {'E', 0}, {'t', 0}, {key::kEnter, 0}}, true},
      {"a", {{'s', 0}, {'e', 0}, {'c', 0}, {'r', 0}, {'e', 0}, {key::kEnter, 0}}, false},
      {"a", {{'s', 0}, {'e', 0}, {'c', 0}, {'r', 0}, {'e', 0}, {'t', 0}, {'s', 0}, {key::kEnter, 0}}, false},
      {"a", {{key::kEsc, 0}}, false},
      {"a", {{'s', 0}, {0, scan::kUp}}, false},
      {"a", {{key::kEnter, 0}}, false},
      {"a",
       {{'s', 0}, {'e', 0}, {'c', 0}, {'r', 0}, {'e', 0}, {'x', 0}, {key::kBackspace, 0}, {'t', 0}, {key::kEnter, 0}},
       true},
      {"b", {{'s', 0}, {'e', 0}, {'c', 0}, {'r', 0}, {'e', 0}, {'t', 0}, {key::kEnter, 0}}, false},
      {"B", {{'S', 0}, {'E', 0}, {'C', 0}, {'R', 0}, {'E', 0}, {'T', 0}, {key::kEnter, 0}}, false},
      {"e", {}, true},
  };
  for (const Case& c : cases) {
    // Starts every case on a fresh machine; otherwise a batch file left by an accepted case would
    // make the next one look launched.
    SetUp();
    Type(c.entry);
    for (auto [ascii, scan] : c.keys) Key(ascii, scan);
    int shot = Snap(500);
    // Gives the refusal message time to go before Alt-X is sent. After an accepted password the
    // run is over by then and the remaining steps are not played.
    Wait(3000);
    Key(0, scan::Alt('X'));
    EXPECT_EQ(Run(), 0);
    std::string what = c.entry + " with " + std::to_string(c.keys.size()) + " keys";
    EXPECT_EQ(Launched(), c.accepted) << what;
    // The snapshot is only read for refusals, since an accepted entry can end the run before it is
    // taken.
    if (!c.accepted) {
      EXPECT_EQ(Shot(shot).text(24, Centred(kInvalidPassword.size()), 18), kInvalidPassword) << what;
      EXPECT_EQ(Shot(shot).attr(24, Centred(18)), kItem);
    }
  }
}

TEST_F(ShellPassword, PromptShowsOnlyAsterisks) {
  Type("a");
  int empty = Snap();
  Type("sec");
  int typed = Snap();
  Key(key::kBackspace);
  int erased = Snap();
  Key(key::kEsc);
  int message = Snap();
  Wait(3200);
  int back = Snap();
  Key(0, scan::Alt('X'));
  Run();
  // The 18 characters of the prompt fill columns 22 to 39, and the ten-cell input field follows in
  // columns 40 to 49.
  EXPECT_EQ(Shot(empty).text(24, 22, 18), kEnterPassword);
  EXPECT_EQ(Shot(empty).attr(24, 22), kItem);
  EXPECT_EQ(Shot(empty).text(24, 40, 10), std::string(10, ' '));
  for (int col = 40; col <= 49; ++col) EXPECT_EQ(Shot(empty).attr(24, col), kHighlight);
  EXPECT_NE(Shot(empty).attr(24, 50), kHighlight);
  EXPECT_EQ(Shot(typed).text(24, 40, 10), "***       ");
  EXPECT_EQ(Shot(erased).text(24, 40, 10), "**        ");
  EXPECT_EQ(Shot(message).text(24, Centred(kInvalidPassword.size()), 18), kInvalidPassword);
  // Seven characters are centred from column 38, so this text lies over cells the prompt and field
  // had used.
  EXPECT_EQ(Shot(back).text(24, Centred(7), 7), " Wages ") << "the highlight and description are back";
  EXPECT_EQ(Shot(back).attr(10, 9), kHighlight);
}

TEST_F(ShellPassword, EleventhCharacterAndBackspaceOnEmptyBeep) {
  Type("c");
  uint32_t start = Key(key::kBackspace);  // Backspace on an empty field
  Type("abcdefghij");
  Key('k');
  int full = Snap();
  Key(key::kEnter);
  Run();
  // One beep is for the Backspace with nothing to erase and one for the 'k', which finds the field
  // full and is dropped.
  EXPECT_EQ(Beeps(start), 2);
  EXPECT_EQ(Shot(full).text(24, 40, 10), std::string(10, '*'));
  EXPECT_TRUE(Launched()) << "the ten characters typed are the password";
}

TEST_F(ShellPassword, SubMenuAsksToo) {
  Type("d");
  Type("open");
  Key(key::kEnter);
  int inside = Snap();
  Key(0, scan::Alt('X'));
  Run();
  EXPECT_EQ(Shot(inside).text(10, 9, 6), "Inside");
}

}  // namespace
}  // namespace shell_test
