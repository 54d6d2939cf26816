/*
 * Plays one sequence of steps into two builds of the shell, the DOS program in an emulator and the
 * host build on the headless platform, so that their results can be compared. Each step goes both
 * into the feeder's script and to the host scenario. Menus and steps come before RunDos, which
 * writes the script out, and the comparisons come after the runs.
 */
#include "tests/dos/shell_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/headless/headless.h"

namespace dos_test {

namespace {
constexpr uint16_t kOverASecond = 28;  // ticks: the double-click window is one second
}  // namespace

// The folders are made first because copying a file in does not create its parent folder.
void DosShell::SetUp() {
  ShellScenario::SetUp();
  dos_.install_harness();
  dos_.make_folder("PROG");
  dos_.make_folder("MENUS");
  dos_.make_folder("TEMP");
  dos_.copy_in(DOS_BUILD "/TAVPICK.EXE", "PROG\\TAVPICK.EXE");
}

void DosShell::Menus(const std::vector<std::pair<std::string, menu::MenuTable>>& menus) {
  for (const auto& [name, table] : menus) {
    WriteMenu(name, table);
    dos_.copy_in(headless::host_path("C:\\MENUS\\" + name), "MENUS\\" + name);
  }
}

// The type is written in full because plain Key here names the scenario's own call.
void DosShell::Press(dos_test::Key key) {
  input_.key(key);
  Key(key.ascii, key.scan);
}

void DosShell::Write(std::string_view text) {
  for (char ch : text) Press(keys::of(ch));
}

void DosShell::ClickCell(int row, int col) {
  input_.click(row, col);
  Click(row, col);
}

// The host call takes no position, so the script uses cell (1, 1), where the DOS pointer then
// stays.
void DosShell::RightButton() {
  input_.click(1, 1, Button::Right);
  RightClick();
}

// 28 ticks are about 1.54 seconds, so clicks on either side of the pause never join into a double
// click.
void DosShell::Pause() {
  input_.wait_ticks(kOverASecond);
  Wait(1500);
}

void DosShell::RunDos(const ShellRun& run) {
  std::vector<std::string> lines = {DosMachine::set_clock(run.clock)};
  for (const std::string& s : run.settings) lines.push_back("set " + s);
  // BEFORE.BIN is taken once the feeder is in, so the feeder's own vectors do not count as
  // changes. The IF stands before the last SCRDUMP, which would replace the exit code. The tail is
  // appended as it is and must bring its own leading blank.
  lines.insert(lines.end(), {dos_.feed(input_), "C:\\SCRDUMP.COM C:\\BEFORE.BIN", "C:\\PROG\\TAVPICK.EXE" + run.tail,
                             "if errorlevel 1 echo nonzero> C:\\RC.TXT", "C:\\SCRDUMP.COM"});
  ASSERT_TRUE(dos_.run(lines, run.dosbox)) << name_of(run.dosbox.emulator) << " did not end by itself:\n"
                                           << dos_.log();
}

int DosShell::RunHost(const ShellRun& run) {
  headless::set_command_tail(run.tail);
  for (const std::string& s : run.settings) {
    // Splits at the first equals sign, so the value may hold more of them; each setting needs at
    // least one.
    const size_t equals = s.find('=');
    headless::set_env(s.substr(0, equals), s.substr(equals + 1));
  }
  return Run();
}

shell_test::Screen AsScreen(const Snapshot& snapshot) {
  shell_test::Screen screen;
  const std::string cells = snapshot.cells();
  // Copies no more than the smaller of the two sizes, so neither buffer is overrun.
  std::memcpy(screen.bytes.data(), cells.data(), std::min(cells.size(), screen.bytes.size()));
  return screen;
}

void DosShell::ExpectEndedCleanly() const {
  // DOSBox creates the redirection's file even when the IF is false.
  EXPECT_EQ(dos_.read("RC.TXT"), "") << "exit code not 0";
  ExpectMachineAsBefore(dos_);
}

// A file missing on both sides counts as the same. One missing on a single side ends the check
// there.
void DosShell::ExpectSameHandOffFiles() {
  for (const char* name : {"$$MENU$$.BAT", "$RETURN$.FIL", "$PAUSE$.FIL"}) {
    const std::string host = std::string("C:\\TEMP\\") + name;
    ASSERT_EQ(DosHas(std::string("TEMP\\") + name), Exists(host)) << name;
    if (Exists(host)) {
      EXPECT_EQ(dos_.read(std::string("TEMP\\") + name), ReadHost(host)) << name;
    }
  }
}

}  // namespace dos_test
