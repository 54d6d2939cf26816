// TAVPICK.EXE in DOSBox when things go wrong: the top menu missing, a
// hand-off folder on a drive that does not exist or on a read-only drive, a
// stale pause marker, Ctrl-Break while the clock runs, and a refused
// setting. Every run must leave the machine as it found it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/dos/emulators.h"
#include "tests/dos/shell_fixture.h"
#include "tests/shell/expected.h"

namespace dos_test {
namespace {

using shell_test::Centred;
using shell_test::Entry;

class DosTavpickFaults : public DosShell {
 protected:
  void SetUp() override {
    DosShell::SetUp();
    Menus({{"MAIN.MNU", Menu({{'A', "Word Processing", "WP", "F:\\APPS\\WP", "Letters and reports"}})}});
  }
};

TEST_F(DosTavpickFaults, MissingMainMenuShowsTheMessageAndEndsLeavingTheFiles) {
  dos_.remove("MENUS\\MAIN.MNU");
  dos_.write("TEMP\\$$MENU$$.BAT", "echo stale\r\n");
  dos_.write("TEMP\\$RETURN$.FIL", "x\r\n");
  const std::string_view message = shell_test::kMainMenuMissing;
  input_.until(25, Centred(message.size()), message);
  const int shown = DosSnap();  // no key: the message ends after 5 seconds
  ASSERT_NO_FATAL_FAILURE(RunDos());
  const shell_test::Screen s = AsScreen(DosShot(shown));
  EXPECT_EQ(s.attr(25, Centred(message.size())), shell_test::kItem);
  const Snapshot after = dos_.snapshot_file("FINAL.BIN");
  for (int row = 0; row < 25; ++row) EXPECT_EQ(after.row(row), "") << "cleared at the end";
  EXPECT_GE(after.ticks() - DosShot(shown).ticks(), 5 * 18u) << "the message stays 5 seconds";
  EXPECT_EQ(dos_.read("TEMP\\$$MENU$$.BAT"), "echo stale\r\n");
  EXPECT_EQ(dos_.read("TEMP\\$RETURN$.FIL"), "x\r\n");
  ExpectEndedCleanly();
}

// A launch whose hand-off files cannot be written says so and keeps the menu.
TEST_F(DosTavpickFaults, HandOffFolderThatCannotBeWritten) {
  const std::filesystem::path read_only = dos_.root() / "cdrom";
  std::filesystem::create_directories(read_only);
  struct Case {
    std::string what, menutemp;
    std::vector<std::string> mounts;
    std::string reason;
  } cases[] = {
      {"a drive that does not exist", "Q:\\TEMP", {}, "In Q:\\TEMP\\: path not found"},
      {"a read-only drive", "D:\\", {"mount d \"" + read_only.string() + "\" -t cdrom"}, ": access denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    input_ = InputScript(Mouse::Fed, 2);
    const int before = DosSnap();
    Press(keys::kEnter);
    const int message = DosSnap();
    Press(keys::of('x'));  // ends the message
    const int after = DosSnap();
    Press(keys::Alt('X'));
    ShellRun run;
    run.settings = {"MENUFILE=C:\\MENUS", "MENUTEMP=" + c.menutemp};
    run.dosbox.extra_mounts = c.mounts;
    ASSERT_NO_FATAL_FAILURE(RunDos(run));
    const shell_test::Screen shown = AsScreen(DosShot(message));
    EXPECT_NE(shown.row(25).find(shell_test::kHandOffFailed), std::string::npos) << shown.row(25);
    EXPECT_NE(shown.row(24).find(c.reason), std::string::npos) << "the folder and DOS's reason: " << shown.row(24);
    EXPECT_TRUE(AsScreen(DosShot(before)).same_except_clock(AsScreen(DosShot(after))))
        << "the menu as before, bottom bar included";
    EXPECT_TRUE(std::filesystem::is_empty(read_only)) << "nothing written";
    ExpectEndedCleanly();
  }
}

// A pause marker that an earlier shell left (no launcher ran its launch)
// is gone after a launch without a pause, so the launcher does not pause.
TEST_F(DosTavpickFaults, LaunchWithoutPauseRemovesAStaleMarker) {
  dos_.write("TEMP\\$PAUSE$.FIL", "");
  Press(keys::kEnter);
  ASSERT_NO_FATAL_FAILURE(RunDos());
  ASSERT_TRUE(DosHas("TEMP\\$$MENU$$.BAT")) << "the entry was launched";
  EXPECT_FALSE(DosHas("TEMP\\$PAUSE$.FIL"));
  ExpectEndedCleanly();
}

// Ctrl-Break while the clock's handler is chained into the timer: the
// shell ends by the break alone (no key follows it, and the shell polls
// only the keyboard BIOS, so no DOS call notes it), exit code 0, with the
// timer and Ctrl-Break vectors as they were.
class DosTavpickBreak : public DosTavpickFaults, public ::testing::WithParamInterface<EmulatorCase> {};

TEST_P(DosTavpickBreak, CtrlBreakWhileTheClockRunsEndsTheShellAndLeavesTheVectors) {
  input_.until(1, shell_test::kClockCol, " 8:00am");
  input_.ctrl_break();
  ShellRun run;
  run.dosbox = GetParam().settings;
  ASSERT_NO_FATAL_FAILURE(RunDos(run));
  ExpectEndedCleanly();
  EXPECT_FALSE(DosHas("TEMP\\$$MENU$$.BAT"));
}

INSTANTIATE_TEST_SUITE_P(Emulators, DosTavpickBreak, ::testing::Values(kDosbox, kDosboxX), EmulatorCaseName);

// A menu name that opens a device instead of a file: CON.MNU (a name the
// shell refuses) and the expanded memory driver's EMMXXXX0.MNU (a plain
// name, so it is the open that finds a device). Each is not found, and the
// shell goes on to end by Alt-X instead of waiting on the device.
TEST_F(DosTavpickFaults, AMenuThatIsADeviceIsNotFound) {
  for (const std::string name : {"CON.MNU", "EMMXXXX0.MNU"}) {
    SCOPED_TRACE(name);
    Menus({{"MAIN.MNU", Menu({{'A', "Word Processing", "WP", "F:\\APPS\\WP"}, {'C', "Device", name, "[menu]"}})}});
    input_ = InputScript(Mouse::Fed, 2);
    const std::string message = " " + name + " not found... See your network administrator. ";
    Press(keys::of('C'));
    input_.wait_ticks(18);
    const int shown = DosSnap();
    input_.wait_ticks(6 * 18);
    Press(keys::Alt('X'));
    ASSERT_NO_FATAL_FAILURE(RunDos());
    const int length = static_cast<int>(message.size());
    EXPECT_EQ(AsScreen(DosShot(shown)).text(25, Centred(length), length), message);
    ExpectEndedCleanly();
  }
}

// A setting that stops the shell: on DOS its failure to start says nothing
// beyond the message on row 25, and the exit code is 0.
TEST_F(DosTavpickFaults, RefusedSettingEndsAfterItsMessageWithExitCodeZero) {
  const std::string message = " TAVKEY must hold 21 different characters of codes 33 to 126 ";
  dos_.write("TEMP\\$$MENU$$.BAT", "echo stale\r\n");
  input_.until(25, Centred(message.size()), message);
  const int shown = DosSnap();  // no key: the message ends after 5 seconds
  ShellRun run;
  run.settings.push_back("TAVKEY=short");
  ASSERT_NO_FATAL_FAILURE(RunDos(run));
  EXPECT_EQ(AsScreen(DosShot(shown)).attr(25, Centred(message.size())), shell_test::kItem);
  const Snapshot after = dos_.snapshot_file("FINAL.BIN");
  for (int row = 0; row < 25; ++row) EXPECT_EQ(after.row(row), "") << "nothing on the screen after the run";
  EXPECT_EQ(dos_.read("TEMP\\$$MENU$$.BAT"), "echo stale\r\n") << "no file touched";
  ExpectEndedCleanly();
}

}  // namespace
}  // namespace dos_test
