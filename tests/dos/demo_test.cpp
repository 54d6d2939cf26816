// The DOS demo installation that make dos-demo starts: tools/dos-demo.sh
// prepares it (TAVSETUP.EXE writes its launcher in a headless DOSBox), and
// DEMO, typed as the demo's window types it, starts the whole cycle: the
// shell comes up through the launcher with the demo's header lines and the
// sample menus, and Alt-X returns to DOS.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/dos/shell_fixture.h"
#include "tests/shell/expected.h"
#include "tests/shell/scenario.h"

namespace dos_test {
namespace {

using shell_test::Centred;

// The demo's header lines, as tools/dos-demo.sh gives them to the installer.
const std::string kHeader1 = "Tavlo DOS Demo";
const std::string kHeader2 = "Menus compiled from examples/dos-menus.toml";
// The first entry of examples/dos-menus.toml, in slot A.
const std::string kFirstEntry = "Directory Listing";

TEST(DosDemo, PreparedInstallationStartsTheCycleWithTheDemosHeaderLines) {
  DosMachine dos;
  const std::string prepare = "timeout 120 '" DOS_DEMO_SCRIPT "' --prepare --demo-dir '" + dos.host("").string() +
                              "' '" BUILD_DIR "' >'" + (dos.root() / "prepare.log").string() + "' 2>&1";
  ASSERT_EQ(std::system(prepare.c_str()), 0) << "tools/dos-demo.sh --prepare failed";
  for (const char* file : {"TAVLO\\BIN\\TAVPICK.EXE", "TAVLO\\BIN\\TAVSETUP.EXE", "TAVLO\\BIN\\TAVLOOP.COM",
                           "TAVLO\\MENUS\\MAIN.MNU", "TAVLO\\DOC\\README.TXT", "DEMO.BAT"})
    EXPECT_TRUE(dos.exists(file)) << file << " is not in the installation";
  ASSERT_TRUE(dos.exists("TEMP")) << "no hand-off folder";

  dos.install_harness();
  InputScript in(Mouse::None);
  in.until(25, shell_test::kBottomBarCol, shell_test::kBottomBar);
  const int menu = in.snap();
  in.key(keys::Alt('X'));
  ASSERT_TRUE(dos.run({dos.feed(in), "CALL DEMO", "C:\\SCRDUMP.COM"})) << "DOSBox did not end by itself:\n"
                                                                       << dos.log();

  const shell_test::Screen m = AsScreen(dos.snap(menu));
  EXPECT_EQ(m.text(3, Centred(kHeader1.size()), static_cast<int>(kHeader1.size())), kHeader1);
  EXPECT_EQ(m.text(4, Centred(kHeader2.size()), static_cast<int>(kHeader2.size())), kHeader2);
  EXPECT_EQ(m.text(10, 9, static_cast<int>(kFirstEntry.size())), kFirstEntry) << "the sample menus are in MENUFILE";
  const Snapshot after = dos.snapshot_file("FINAL.BIN");
  EXPECT_EQ(after.row(1), "Returning to DOS...") << "the launcher ended the cycle";
  for (const char* name : {"$$MENU$$.BAT", "$RETURN$.FIL", "$PAUSE$.FIL"})
    EXPECT_FALSE(dos.exists(std::string("TEMP\\") + name)) << name << " left behind in MENUTEMP";
}

}  // namespace
}  // namespace dos_test
