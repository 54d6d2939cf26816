// The whole system with the emulator's own command interpreter, in DOSBox
// and in DOSBox-X (there also without a coprocessor), free memory filled
// with a pattern first: TAVSETUP.EXE writes the launcher, TAVLOOP.COM
// starts TAVPICK.EXE, an entry with a parameter and a pause runs, the pause
// takes a key, the shell comes back on the same sub-menu, and Alt-X returns
// to the DOS prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/dos/emulators.h"
#include "tests/dos/shell_fixture.h"
#include "tests/shell/expected.h"

namespace dos_test {
namespace {

using shell_test::Centred;

const std::string kLedgers = "Ledgers";
const std::string kPausePrompt = "Strike a key to return to the menu...";

class DosCycle : public DosShell, public ::testing::WithParamInterface<EmulatorCase> {
 protected:
  void SetUp() override {
    DosShell::SetUp();
    dos_.copy_in(DOS_BUILD "/TAVSETUP.EXE", "TAVSETUP.EXE");
    // The menus point at each other: C in the main menu opens LEDGERS.MNU, which names MAIN.MNU in
    // turn. The ledger entry runs ECHO, so the parameter typed for it can be read on the screen.
    Menus({{"MAIN.MNU", Menu({{'A', "Word Processing", "WP", "F:\\APPS\\WP"},
                              {'C', kLedgers, "LEDGERS.MNU", "[menu]", "Accounts"}})},
           {"LEDGERS.MNU",
            Menu({{'A', "Show a Ledger", "ECHO", "C:\\", "", "Y", "Y", "Which ledger"}}, "MAIN.MNU", "Main Menu")}});
  }
};

TEST_P(DosCycle, InstallerLauncherShellProgramPauseAndBackToTheSubMenu) {
  InputScript& in = input_;
  in.type("Acme Corp").key(keys::kEnter).type("Main Office").key(keys::kEnter);
  in.until(25, shell_test::kBottomBarCol, shell_test::kBottomBar);
  const int menu = in.snap();
  in.key(keys::of('c')).until(8, Centred(kLedgers.size()), kLedgers);
  in.key(keys::of('a')).type("LEDGER1").key(keys::kEnter);
  in.until(3, 1, kPausePrompt);
  const int pause = in.snap();
  in.key(keys::of('k'));
  in.until(8, Centred(kLedgers.size()), kLedgers);
  const int back = in.snap();
  in.key(keys::Alt('X'));

  ASSERT_TRUE(dos_.run({DosMachine::set_clock({1993, 12, 25, 8, 0, 0}), dos_.feed(in), DosMachine::fill_memory(),
                        "C:\\TAVSETUP.EXE", "set MENUFILE=C:\\MENUS", "set MENUTEMP=C:\\TEMP",
                        "set MENUPROG=C:\\PROG", "set COMSPEC=Z:\\COMMAND.COM", "C:\\SCRDUMP.COM C:\\BEFORE.BIN",
                        "C:\\TAVLOOP.COM", "if errorlevel 1 echo nonzero> C:\\RC.TXT", "C:\\SCRDUMP.COM"},
                       GetParam().settings))
      << name_of(GetParam().settings.emulator) << " did not end by itself:\n"
      << dos_.log();

  const shell_test::Screen m = AsScreen(DosShot(menu));
  EXPECT_EQ(m.text(3, Centred(9), 9), "Acme Corp") << "the header lines came through the launcher";
  EXPECT_EQ(m.text(4, Centred(11), 11), "Main Office");
  const Snapshot at_pause = DosShot(pause);
  EXPECT_EQ(at_pause.row(0), "Loading Show a Ledger...");
  EXPECT_EQ(at_pause.row(1), "LEDGER1") << "the entry ran with its parameter";
  EXPECT_EQ(at_pause.row(2), kPausePrompt);
  const shell_test::Screen b = AsScreen(DosShot(back));
  EXPECT_EQ(b.text(10, 9, 13), "Show a Ledger");
  EXPECT_EQ(b.attr(10, 9), shell_test::kHighlight) << "on slot 1";

  const Snapshot after = dos_.snapshot_file("FINAL.BIN");
  EXPECT_EQ(after.row(0), "Type TAVLOOP to return to the menu.");
  EXPECT_EQ(after.row(1), "Returning to DOS...");
  for (const char* name : {"$$MENU$$.BAT", "$RETURN$.FIL", "$PAUSE$.FIL"})
    EXPECT_FALSE(DosHas(std::string("TEMP\\") + name)) << name << " left behind";
  ExpectEndedCleanly();
}

INSTANTIATE_TEST_SUITE_P(Emulators, DosCycle, ::testing::ValuesIn(kEveryEmulator), EmulatorCaseName);

}  // namespace
}  // namespace dos_test
