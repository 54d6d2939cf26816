// The DOS demo installation that make dos-demo starts: dist/dos-demo.sh
// prepares it (TAVSETUP.EXE writes its launcher in a headless DOSBox), and
// DEMO, typed as the demo's window types it, starts the whole cycle: the
// shell comes up through the launcher with the demo's header lines and the
// sample menus, Alt-C hands over to the menu editor in MENUTEMP, which
// deletes an entry and saves the menu, Esc there brings the shell back with
// the saved menu, and Alt-X returns to DOS; in DOSBox and in DOSBox-X, there
// also without a coprocessor.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/dos/emulators.h"
#include "tests/dos/shell_fixture.h"
#include "tests/shell/expected.h"
#include "tests/shell/scenario.h"

namespace dos_test {
namespace {

using shell_test::Centred;

// The demo's header lines, as dist/dos-demo.sh gives them to the installer.
const std::string kHeader1 = "Tavlo DOS Demo";
const std::string kHeader2 = "Menus compiled from examples/dos-menus.toml";
// The first entry of examples/dos-menus.toml, in slot A.
const std::string kFirstEntry = "Directory Listing";
// The menu editor's bar of keys on row 25, and two of its keys.
const std::string kEditorBar = " [F1] Help  [F2] Save  [Enter] Edit  [Ins] New  [Del] Delete  [Esc] Back ";
constexpr Key kDel{0, tk::scan::kDel}, kF2{0, tk::scan::F(2)};

class DosDemo : public ::testing::TestWithParam<EmulatorCase> {};

TEST_P(DosDemo, PreparedInstallationRunsTheCycleWithTheDemosHeaderLinesAndTheEditor) {
  DosMachine dos;
  const std::string prepare = "timeout 120 '" DOS_DEMO_SCRIPT "' --prepare --demo-dir '" + dos.host("").string() +
                              "' '" BUILD_DIR "' >'" + (dos.root() / "prepare.log").string() + "' 2>&1";
  ASSERT_EQ(std::system(prepare.c_str()), 0) << "dist/dos-demo.sh --prepare failed";
  for (const char* file : {"TAVLO\\BIN\\TAVPICK.EXE", "TAVLO\\BIN\\TAVSETUP.EXE", "TAVLO\\BIN\\TAVEDIT.EXE",
                           "TAVLO\\BIN\\TAVLOOP.COM", "TAVLO\\MENUS\\MAIN.MNU", "TAVLO\\DOC\\README.TXT",
                           "TEMP\\TAVEDIT.EXE", "DEMO.BAT"})
    EXPECT_TRUE(dos.exists(file)) << file << " is not in the installation";

  dos.install_harness();
  InputScript in(Mouse::None);
  in.until(25, shell_test::kBottomBarCol, shell_test::kBottomBar);
  const int menu = in.snap();
  in.key(keys::Alt('C')).until(25, Centred(kEditorBar.size()), kEditorBar);
  const int editor = in.snap();
  // Entry A deleted and saved; the bar comes back when "Saved" has been shown.
  in.key(kDel).key(keys::of('Y')).key(kF2).until(25, Centred(kEditorBar.size()), kEditorBar);
  in.key(keys::kEsc).until(25, shell_test::kBottomBarCol, shell_test::kBottomBar);
  const int back = in.snap();
  in.key(keys::Alt('X'));
  ASSERT_TRUE(dos.run({dos.feed(in), "CALL DEMO", "C:\\SCRDUMP.COM"}, GetParam().settings))
      << name_of(GetParam().settings.emulator) << " did not end by itself:\n"
      << dos.log();

  const shell_test::Screen m = AsScreen(dos.snap(menu));
  EXPECT_EQ(m.text(3, Centred(kHeader1.size()), static_cast<int>(kHeader1.size())), kHeader1);
  EXPECT_EQ(m.text(4, Centred(kHeader2.size()), static_cast<int>(kHeader2.size())), kHeader2);
  EXPECT_EQ(m.text(10, 9, static_cast<int>(kFirstEntry.size())), kFirstEntry) << "the sample menus are in MENUFILE";
  const shell_test::Screen e = AsScreen(dos.snap(editor));
  EXPECT_NE(e.row(5).find(" TAVEDIT: MAIN.MNU "), std::string::npos) << "Alt-C opened the editor: " << e.row(5);
  EXPECT_EQ(e.text(3, Centred(kHeader1.size()), static_cast<int>(kHeader1.size())), kHeader1)
      << "the header lines reached the editor";
  EXPECT_EQ(e.text(10, 9, static_cast<int>(kFirstEntry.size())), kFirstEntry);
  const shell_test::Screen b = AsScreen(dos.snap(back));
  EXPECT_NE(b.row(5).find(shell_test::kVersionText), std::string::npos) << "the shell came back: " << b.row(5);
  EXPECT_EQ(b.text(10, 9, 30), std::string(30, ' ')) << "the shell shows the menu as the editor saved it";
  EXPECT_EQ(b.text(11, 9, 6), "Memory");
  const Snapshot after = dos.snapshot_file("FINAL.BIN");
  EXPECT_EQ(after.row(1), "Returning to DOS...") << "the launcher ended the cycle";
  for (const char* name : {"$$MENU$$.BAT", "$RETURN$.FIL", "$PAUSE$.FIL"})
    EXPECT_FALSE(dos.exists(std::string("TEMP\\") + name)) << name << " left behind in MENUTEMP";
}

INSTANTIATE_TEST_SUITE_P(Emulators, DosDemo, ::testing::ValuesIn(kEveryEmulator), EmulatorCaseName);

}  // namespace
}  // namespace dos_test
