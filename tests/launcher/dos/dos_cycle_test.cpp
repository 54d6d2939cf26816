// The launcher image running on DOS (DOSBox, headless; the first cases in
// DOSBox-X on an 8086 too, since the launcher runs before anything checks
// the processor): the whole cycle with
// a stand-in shell that records its command tail, the hand-off files it
// finds, the screen and the free memory, and writes launch batches and pause
// markers as its plan says. Screens are read from dumps of video memory;
// what goes to standard output is redirected into a file.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/dos/dos_machine.h"
#include "tests/dos/emulators.h"

namespace {

using dos_test::DosMachine;
using dos_test::EmulatorCase;
using dos_test::Snapshot;
namespace fs = std::filesystem;

const std::string kVersion = "TAVLOOP ver. 1.24.0 (t)";
const std::string kChecking = "Checking files...";
const std::string kLoading = "Loading menu...";
const std::string kTypeTavloop = "Type TAVLOOP to return to the menu.";
const std::string kReturning = "Returning to DOS...";
const std::string kPausePrompt = "Strike a key to return to the menu...";
const std::string kXSlots = " /" + std::string(50, 'x') + " /" + std::string(50, 'x');

class LauncherCycle : public ::testing::Test {
 protected:
  void SetUp() override {
    dos_.make_folder("TEMP");
    dos_.make_folder("PROG");
    dos_.copy_in(TAVLOOP_IMAGE, "TAVLOOP.COM");
    dos_.copy_in(DOS_PROGRAMS "/TAVPICK.COM", "PROG\\TAVPICK.COM");
    dos_.copy_in(DOS_PROGRAMS "/KEY.COM", "KEY.COM");
    dos_.install_harness();
    // Only the .EXE is tested for at the start; the .COM of the same name is
    // what runs. This one would crash DOS if it were ever started.
    dos_.write("PROG\\TAVPICK.EXE", "not a program");
  }

  // Starts the launcher from the autoexec with these environment settings,
  // standard output into C:\STDOUT.TXT; afterwards the exit code and the
  // screen are recorded.
  void run_launcher(const std::vector<std::string>& settings = {"MENUTEMP=C:\\TEMP", "MENUPROG=C:\\PROG"},
                    const std::string& first_line = "rem") {
    std::vector<std::string> lines = {first_line, "set COMSPEC=Z:\\COMMAND.COM"};
    for (const std::string& s : settings) lines.push_back("set " + s);
    lines.insert(lines.end(), {"C:\\TAVLOOP.COM > C:\\STDOUT.TXT",
                               "if errorlevel 1 echo nonzero> C:\\RC.TXT",
                               "if not errorlevel 1 echo zero> C:\\RC.TXT", "C:\\SCRDUMP.COM",
                               "echo back> C:\\BACK.TXT"});
    ASSERT_TRUE(dos_.run(lines, emulator_.settings))
        << dos_test::name_of(emulator_.settings.emulator) << " did not end by itself:\n"
        << dos_.log();
  }
  std::vector<std::string> tails() const { return dos_test::command_tails(dos_.read("TAILS.LOG")); }
  std::vector<std::string> seen() const {
    std::vector<std::string> lines;
    std::istringstream in(dos_.read("SEEN.LOG"));
    for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.find('\r')));
    return lines;
  }
  Snapshot shell_screen(int run) const { return Snapshot(dos_.read("SCREEN" + std::to_string(run) + ".BIN")); }
  Snapshot final_screen() const { return Snapshot(dos_.read("FINAL.BIN")); }
  void expect_ended_with_zero() const {
    EXPECT_EQ(dos_.read("RC.TXT").substr(0, 4), "zero");
    EXPECT_TRUE(dos_.exists("BACK.TXT")) << "control came back to the autoexec";
  }
  void expect_closing_lines() const {
    const Snapshot screen = final_screen();
    EXPECT_EQ(screen.row(0), kTypeTavloop);
    EXPECT_EQ(screen.row(1), kReturning);
    EXPECT_EQ(screen.row(2), "");
    EXPECT_EQ(final_screen().cursor(), std::make_pair(2, 0));
  }

  DosMachine dos_;
  EmulatorCase emulator_ = dos_test::kDosbox;
};

// The same cases in each emulator.
class LauncherCycleIn : public LauncherCycle, public ::testing::WithParamInterface<EmulatorCase> {
 protected:
  void SetUp() override {
    LauncherCycle::SetUp();
    emulator_ = GetParam();
  }
};

TEST_P(LauncherCycleIn, RunsTheShellAndItsBatchUntilNoBatchIsLeft) {
  dos_.write("TEMP\\$$MENU$$.BAT", "@echo off\r\necho stale> C:\\STALE.TXT\r\n");
  dos_.write("TEMP\\$RETURN$.FIL", "stale");
  dos_.write("PLAN.TXT", "B-");
  dos_.write("BATCH.SRC", "@echo off\r\necho program output> CON\r\necho ran> C:\\RAN.TXT\r\n");
  ASSERT_NO_FATAL_FAILURE(run_launcher());

  EXPECT_EQ(tails(), (std::vector<std::string>{kXSlots, kXSlots}));
  EXPECT_EQ(kXSlots.size(), 104u);
  // Run 1 finds the stale files deleted; run 2 finds the batch deleted after
  // it ran but the return-state file the shell wrote still there.
  EXPECT_EQ(seen(), (std::vector<std::string>{"----", "-R--"}));
  EXPECT_FALSE(dos_.exists("STALE.TXT")) << "the stale launch batch was run";
  EXPECT_TRUE(dos_.exists("RAN.TXT")) << "the launch batch did not run";
  EXPECT_FALSE(dos_.exists("TEMP\\$$MENU$$.BAT"));

  const Snapshot first = shell_screen(0);
  EXPECT_EQ(first.row(0), kVersion);
  EXPECT_EQ(first.row(1), kChecking);
  EXPECT_EQ(first.row(2), kLoading);
  EXPECT_EQ(first.row(3), "");
  EXPECT_TRUE(first.attributes_are(7));
  // Without a pause the screen is not cleared: "Loading menu..." follows the
  // program's own output.
  const Snapshot second = shell_screen(1);
  EXPECT_EQ(second.row(0), "program output");
  EXPECT_EQ(second.row(1), kLoading);

  expect_closing_lines();
  expect_ended_with_zero();
  EXPECT_EQ(dos_.read("STDOUT.TXT"), "");
}

TEST_P(LauncherCycleIn, PauseMarkerWaitsForOneKeyThenGoes) {
  struct Case { std::string key_program; std::string left_for_next; };
  // An extended key is two bytes: the pause takes the first, the second stays
  // for the next program ("H", scan code of the Up arrow).
  const Case cases[] = {{"C:\\KEY.COM K", "-"}, {"C:\\KEY.COM", "H"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key_program);
    DosMachine& dos = dos_;
    dos.write("PLAN.TXT", "P-");
    dos.write("BATCH.SRC", "@echo off\r\necho program output> CON\r\n" + c.key_program + "\r\n");
    ASSERT_NO_FATAL_FAILURE(run_launcher());

    EXPECT_EQ(dos.read("STDOUT.TXT"), kPausePrompt + "\r\n");
    EXPECT_EQ(seen(), (std::vector<std::string>{"----", "-R-" + c.left_for_next}));
    const Snapshot second = shell_screen(1);
    EXPECT_EQ(second.row(0), kLoading) << "the screen is cleared after the pause";
    EXPECT_EQ(second.row(1), "");
    expect_closing_lines();
    expect_ended_with_zero();
    for (const char* f : {"RUNS.CNT", "SEEN.LOG", "TAILS.LOG", "FREE.LOG", "STDOUT.TXT"}) fs::remove(dos.host(f));
  }
}

INSTANTIATE_TEST_SUITE_P(Emulators, LauncherCycleIn, ::testing::Values(dos_test::kDosbox, dos_test::kDosboxX8086),
                         dos_test::EmulatorCaseName);

// The pause reads its key through DOS console input, which the input feeder
// of the tests answers: the key comes while the program's output shows.
TEST_F(LauncherCycle, PauseTakesAFedKeyWhileTheProgramOutputShows) {
  dos_.write("PLAN.TXT", "P-");
  dos_.write("BATCH.SRC", "@echo off\r\necho program output> CON\r\n");
  dos_test::InputScript script;
  script.until(1, 1, "program output");
  const int pausing = script.snap();
  script.key(dos_test::keys::of('K'));
  ASSERT_NO_FATAL_FAILURE(run_launcher({"MENUTEMP=C:\\TEMP", "MENUPROG=C:\\PROG"}, dos_.feed(script)));

  const Snapshot at_pause = dos_.snap(pausing);
  EXPECT_EQ(at_pause.row(0), "program output");
  EXPECT_EQ(at_pause.row(1), "");
  EXPECT_EQ(dos_.read("STDOUT.TXT"), kPausePrompt + "\r\n");
  EXPECT_EQ(seen(), (std::vector<std::string>{"----", "-R--"})) << "the key was taken by the pause";
  expect_closing_lines();
  expect_ended_with_zero();
}

TEST_F(LauncherCycle, ShellMissingAtStartIsReportedWithItsFolder) {
  struct Case { std::string menuprog_setting; std::string message_folder; };
  const Case cases[] = {
      {"MENUPROG=C:\\PROG", "C:\\PROG"},     // the .COM is there, but the test is for the .EXE
      {"MENUPROG=C:\\NOSHELL", "C:\\NOSHELL"},
      {"MENUTEMP=C:\\TEMP", ""},              // MENUPROG not set
  };
  fs::remove(dos_.host("PROG\\TAVPICK.EXE"));
  dos_.make_folder("NOSHELL");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menuprog_setting);
    ASSERT_NO_FATAL_FAILURE(run_launcher({"MENUTEMP=C:\\TEMP", c.menuprog_setting}));
    const Snapshot screen = final_screen();
    EXPECT_EQ(screen.row(0), kVersion);
    EXPECT_EQ(screen.row(1), kChecking);
    EXPECT_EQ(screen.row(2), c.message_folder + "\\TAVPICK.EXE not found... see your network administrator.");
    EXPECT_EQ(final_screen().cursor(), std::make_pair(3, 0));
    EXPECT_FALSE(dos_.exists("TAILS.LOG")) << "the shell was started";
    expect_ended_with_zero();
  }
}

TEST_F(LauncherCycle, ShellMissingAtARestartEndsTheCycle) {
  dos_.write("PLAN.TXT", "B");
  dos_.write("BATCH.SRC", "@echo off\r\ndel C:\\PROG\\TAVPICK.*\r\n");
  ASSERT_NO_FATAL_FAILURE(run_launcher());
  EXPECT_EQ(tails().size(), 1u);
  EXPECT_EQ(dos_.read("STDOUT.TXT"), "Bad command or file name\r\n");
  expect_closing_lines();
  expect_ended_with_zero();
}

TEST_F(LauncherCycle, UnsetMenutempMeansTheRootOfTheCurrentDrive) {
  dos_.write("$$MENU$$.BAT", "@echo off\r\necho stale> C:\\STALE.TXT\r\n");
  dos_.write("$RETURN$.FIL", "stale");
  ASSERT_NO_FATAL_FAILURE(run_launcher({"MENUPROG=C:\\PROG"}));
  EXPECT_FALSE(dos_.exists("$$MENU$$.BAT"));
  EXPECT_FALSE(dos_.exists("$RETURN$.FIL"));
  EXPECT_FALSE(dos_.exists("STALE.TXT"));
  EXPECT_EQ(tails().size(), 1u);
  expect_closing_lines();
  expect_ended_with_zero();
}

// The installer's slot block: the shell gets the header lines padded to 50.
TEST_F(LauncherCycle, HeaderSlotsTravelToTheShell) {
  std::string image = dos_.read("TAVLOOP.COM");
  const std::string line1 = "Accounts dept.", line2 = std::string(50, 'Z');
  std::string slots = "/" + line1 + std::string(50 - line1.size(), ' ') + " /" + line2;
  ASSERT_EQ(slots.size(), 103u);
  image.replace(2213, slots.size(), slots);
  dos_.write("TAVLOOP.COM", image);
  ASSERT_NO_FATAL_FAILURE(run_launcher());
  EXPECT_EQ(tails(), (std::vector<std::string>{" " + slots}));
}

// While the shell runs, the launcher holds its 271 paragraphs (plus its
// memory control block and its environment copy) and nothing more.
TEST_F(LauncherCycle, KeepsOnly271ParagraphsWhileAChildRuns) {
  ASSERT_TRUE(dos_.run({"set MENUTEMP=C:\\TEMP", "set MENUPROG=C:\\PROG", "C:\\PROG\\TAVPICK.COM"}));
  const std::string alone = dos_.read("FREE.LOG");
  fs::remove(dos_.host("FREE.LOG"));
  ASSERT_NO_FATAL_FAILURE(run_launcher());
  const std::string under_launcher = dos_.read("FREE.LOG");
  ASSERT_EQ(alone.size(), 2u);
  ASSERT_EQ(under_launcher.size(), 2u);
  auto paragraphs = [](const std::string& w) { return static_cast<uint8_t>(w[0]) | static_cast<uint8_t>(w[1]) << 8; };
  const int held = paragraphs(alone) - paragraphs(under_launcher);
  EXPECT_GE(held, 271 + 1);
  EXPECT_LE(held, 271 + 1 + 32) << "the launcher holds " << held << " paragraphs";
}

}  // namespace
