// The harness on small programs that log what they are given: keys in the
// order of the script, waits, screen conditions and snapshot points; the
// feeder's mouse driver with its pointer; Ctrl-Break; the clock setter. In
// both emulators: drive C: with its files and folders both ways, the
// memory filler, and scripted keys past a keyboard flush.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/dos/dos_machine.h"
#include "tests/dos/emulators.h"

namespace {

using namespace dos_test;

// Reads a little-endian word: bytes 61 1E give 0x1E61. The casts to uint8_t keep a byte above 7F
// from being sign-extended into the high half, and at() throws on a log that is too short instead
// of reading past its end.
uint16_t Word(const std::string& bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes.at(at)) | static_cast<uint8_t>(bytes.at(at + 1)) << 8);
}

// Each test gets its own drive C:, with the harness and all the probes copied in before its first
// run. The folder outlives a run, so a second run in the same test still finds the files of the
// first.
class Harness : public ::testing::Test {
 protected:
  void SetUp() override {
    dos_.install_harness();
    for (const char* probe : {"KEYLOG.COM", "MOUSELOG.COM", "BREAKLOG.COM", "MEMLOG.COM", "FLUSHLOG.COM"})
      dos_.copy_in(std::string(DOS_PROBES "/") + probe, probe);
  }
  // Its ASSERT returns only from this function, so callers wrap the call in
  // ASSERT_NO_FATAL_FAILURE to stop before they read logs that a failed run never wrote.
  void Run(const InputScript& script, const std::string& program, const std::vector<std::string>& before = {},
           const DosboxSettings& settings = {}) {
    // The order matters: the lines of before run ahead of the feeder, the feeder must be installed
    // when the program first asks for a key, and SCRDUMP comes last to record in FINAL.BIN what
    // the program left.
    std::vector<std::string> lines = before;
    lines.push_back(dos_.feed(script));
    lines.push_back("C:\\" + program);
    lines.push_back("C:\\SCRDUMP.COM");
    ASSERT_TRUE(dos_.run(lines, settings)) << name_of(settings.emulator) << " did not end by itself:\n" << dos_.log();
  }

  DosMachine dos_;
};

struct LoggedKey {
  uint16_t code;
  uint32_t tick;
};

// A record is six bytes: the key word, then the tick count with its low word first. An incomplete
// record at the end is left out, so tests check the number of keys before they index the result.
std::vector<LoggedKey> KeysLogged(const std::string& log) {
  std::vector<LoggedKey> keys;
  for (size_t at = 0; at + 6 <= log.size(); at += 6)
    keys.push_back({Word(log, at), Word(log, at + 2) | static_cast<uint32_t>(Word(log, at + 4)) << 16});
  return keys;
}

// The low byte of a code is the ASCII code and the high byte the scan code, so "a" is 0x1E61 and
// Up, which has no ASCII code, is 0x4800. The letter in the top left cell moves on with each key:
// A before the first, D after three, E after Esc.
TEST_F(Harness, KeysArriveInTheirOrderAndSnapshotsShowWhatWasDrawnBeforeThem) {
  InputScript script;
  const int first = script.snap();
  script.type("aZ").key(keys::kUp);
  const int after_three = script.snap();
  script.key(keys::kEsc);
  ASSERT_NO_FATAL_FAILURE(Run(script, "KEYLOG.COM"));

  const std::vector<LoggedKey> logged = KeysLogged(dos_.read("KEYS.LOG"));
  ASSERT_EQ(logged.size(), 4u);
  EXPECT_EQ(logged[0].code, 0x1E61) << "a";
  EXPECT_EQ(logged[1].code, 0x2C5A) << "Z";
  EXPECT_EQ(logged[2].code, 0x4800) << "Up";
  EXPECT_EQ(logged[3].code, 0x011B) << "Esc";
  EXPECT_EQ(dos_.snap(first).character(0, 0), 'A');
  EXPECT_EQ(dos_.snap(first).attribute(0, 0), 0x1F);
  EXPECT_EQ(dos_.snap(after_three).character(0, 0), 'D');
  EXPECT_TRUE(dos_.snap(after_three).taken());
  // No such snapshot was scripted, so its file is absent, reads as an empty string and counts as
  // not taken.
  EXPECT_FALSE(dos_.snap(after_three + 1).taken());
  EXPECT_EQ(dos_.snapshot_file("FINAL.BIN").character(0, 0), 'E') << "the screen after the program";
}

// The probe shows A at first, B after "x" and C after "y", so the condition on "C" lets Esc
// through only once "y" has been handled.
TEST_F(Harness, WaitsHoldTheNextKeyForTheirTicksAndConditionsUntilTheScreenShowsThem) {
  InputScript script;
  script.key(keys::of('x')).wait_ticks(9).key(keys::of('y')).until(1, 1, "C").key(keys::kEsc);
  ASSERT_NO_FATAL_FAILURE(Run(script, "KEYLOG.COM"));
  const std::vector<LoggedKey> logged = KeysLogged(dos_.read("KEYS.LOG"));
  ASSERT_EQ(logged.size(), 3u);
  // The ticks are unsigned: a second key logged before the first would wrap to a huge difference
  // and fail the upper bound. One tick of slack is allowed above the nine.
  EXPECT_GE(logged[1].tick - logged[0].tick, 9u);
  EXPECT_LE(logged[1].tick - logged[0].tick, 10u);
}

TEST_F(Harness, SnapshotsAtThePollItselfAndTheTimeBetweenTicks) {
  InputScript script;
  const int at_poll = script.snap_at_poll();
  script.wait_ticks(9);
  const int later = script.snap_at_poll();
  script.key(keys::kEsc);
  ASSERT_NO_FATAL_FAILURE(Run(script, "KEYLOG.COM"));
  const Snapshot first = dos_.snap(at_poll), second = dos_.snap(later);
  EXPECT_EQ(first.character(0, 0), 'A') << "drawn before the first poll";
  EXPECT_GE(first.exact_ticks(), first.ticks());
  EXPECT_LT(first.exact_ticks(), first.ticks() + 1.0);
  // The exact time includes the part of a tick already gone, so a wait of nine whole ticks may
  // measure up to a tick shorter or longer: from 8.0 to just under 10.0.
  EXPECT_GE(second.exact_ticks() - first.exact_ticks(), 8.0);
  EXPECT_LT(second.exact_ticks() - first.exact_ticks(), 10.0);
}

// The screen never shows "Q", so Esc stays back and the emulator has to be stopped at its bound.
// Run() would take that for a failure, so the lines are put together here, and the bound is cut to
// 5 seconds to keep the test short.
TEST_F(Harness, ConditionThatNeverHoldsKeepsTheKeysBack) {
  InputScript script;
  script.key(keys::of('x')).until(1, 1, "Q").key(keys::kEsc);
  std::vector<std::string> lines = {dos_.feed(script), "C:\\KEYLOG.COM"};
  EXPECT_FALSE(dos_.run(lines, {.seconds = 5})) << "the program ended without its Esc";
  EXPECT_FALSE(dos_.exists("KEYS.LOG"));
}

// The press counts and positions that MOUSELOG logged: button, count, x, y.
std::vector<std::vector<uint16_t>> PressesLogged(const std::string& log) {
  // The log opens with the two words of the driver's reset, so the presses start at byte 4, four
  // words each. A log that holds the reset alone gives an empty list.
  std::vector<std::vector<uint16_t>> presses;
  for (size_t at = 4; at + 8 <= log.size(); at += 8)
    presses.push_back({Word(log, at), Word(log, at + 2), Word(log, at + 4), Word(log, at + 6)});
  return presses;
}

// Three ways of counting meet here. The script counts cells from 1, snapshots count them from 0,
// and the driver reports x and y at 8 to a cell. So move(5, 10) is cell (4, 9) in a snapshot, and
// click(12, 40) is logged as x = 39 * 8 = 312, y = 11 * 8 = 88.
TEST_F(Harness, FedMouseAnswersFromTheScriptAndDrawsItsPointerAsADriverDoes) {
  InputScript script(Mouse::Fed, 2);
  script.move(5, 10);
  const int shown = script.snap();
  script.key(keys::of('W'));  // written under the pointer while it shows
  const int written = script.snap();
  script.click(12, 40).click(25, 80, Button::Right);
  const int moved = script.snap();
  script.key(keys::kEsc);
  // The pointer starts where the snapshot's screen has a known cell.
  ASSERT_NO_FATAL_FAILURE(Run(script, "MOUSELOG.COM", {"cls"}));

  const std::string log = dos_.read("MOUSE.LOG");
  // The reset's two words must be there before Word() reads them, or at() would throw.
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(Word(log, 0), 0xFFFF) << "reset: a driver is there";
  EXPECT_EQ(Word(log, 2), 2) << "with two buttons";
  EXPECT_EQ(PressesLogged(log), (std::vector<std::vector<uint16_t>>{{0, 1, 39 * 8, 11 * 8}, {1, 1, 79 * 8, 24 * 8}}));

  const Snapshot at_shown = dos_.snap(shown);
  EXPECT_TRUE(at_shown.pointer_shown());
  EXPECT_EQ(at_shown.pointer_cell(), std::make_pair(4, 9));
  EXPECT_EQ(at_shown.character(4, 9), ' ') << "the snapshot holds the cell as it is without the pointer";
  EXPECT_EQ(at_shown.attribute(4, 9), 0x07);
  // A driver puts back the cell it saved when the pointer moves on: the "W"
  // written under the pointer is lost there.
  EXPECT_EQ(dos_.snap(written).character(4, 9), ' ');
  const Snapshot at_moved = dos_.snap(moved);
  EXPECT_EQ(at_moved.character(4, 9), ' ');
  EXPECT_EQ(at_moved.attribute(4, 9), 0x07);
  EXPECT_EQ(at_moved.pointer_cell(), std::make_pair(24, 79));
  const Snapshot after = dos_.snapshot_file("FINAL.BIN");
  EXPECT_FALSE(after.pointer_shown()) << "hidden at the end";
  EXPECT_EQ(after.attribute(24, 79), 0x07) << "and its last cell put back";
}

TEST_F(Harness, ClickWaitsForAPollWithoutAKey) {
  // The key and the click come in separate polls: the click is logged once.
  InputScript script(Mouse::Fed, 2);
  script.key(keys::of('k')).click(1, 1).key(keys::kEsc);
  ASSERT_NO_FATAL_FAILURE(Run(script, "MOUSELOG.COM"));
  EXPECT_EQ(PressesLogged(dos_.read("MOUSE.LOG")), (std::vector<std::vector<uint16_t>>{{0, 1, 0, 0}}));
}

TEST_F(Harness, NoMouseLeavesTheDriverVectorZero) {
  InputScript script(Mouse::None);
  const int n = script.snap();
  script.key(keys::kEsc);
  ASSERT_NO_FATAL_FAILURE(Run(script, "KEYLOG.COM"));
  EXPECT_EQ(dos_.snap(n).vector(Interrupt::Mouse), (Vector{0, 0}));
}

// The probe logs one byte for each signal. The last byte tells the two modes apart: with "I" the
// program goes on after the break, with "R" it does not.
TEST_F(Harness, CtrlBreakGivesTheBiosAndDosSignals) {
  struct Case {
    std::string mode;
    bool went_on;
  } cases[] = {{"I", true}, {"R", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // The folder is kept between the two cases, so without this a second run that logged nothing
    // would pass or fail on the log of the first.
    dos_.remove("BREAK.LOG");
    InputScript script;
    script.key(keys::of('q')).ctrl_break();
    ASSERT_NO_FATAL_FAILURE(Run(script, "BREAKLOG.COM " + c.mode));
    const std::string log = dos_.read("BREAK.LOG");
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0], 1) << "the keystroke 0000 came";
    EXPECT_EQ(log[1], 1) << "0040:0071 bit 7";
    EXPECT_EQ(log[2], 1) << "int 1Bh once";
    EXPECT_EQ(log[3], 1) << "int 23h once, at the DOS call";
    EXPECT_EQ(log[4], c.went_on ? 1 : 0);
  }
}

// The clock is set before the feeder is installed. The IF must come straight after the clock
// setter, because ERRORLEVEL holds the exit code of the last program that ran.
TEST_F(Harness, ClockSetterSetsDateAndTimeOfDay) {
  InputScript script;
  const int n = script.snap();
  script.key(keys::kEsc);
  ASSERT_NO_FATAL_FAILURE(Run(script, "KEYLOG.COM",
                              {DosMachine::set_clock({1993, 12, 25, 13, 59, 57}),
                               "if errorlevel 1 echo refused> C:\\REFUSED.TXT"}));
  // DOSBox creates the redirection's file even when the IF is false.
  EXPECT_EQ(dos_.read("REFUSED.TXT"), "") << "DOS did not take the date";
  // 13:59:57 is second 50,397, and 50,397 * 1,573,040 / 86,400 is 917,552 once the fraction is
  // dropped. The 40 ticks of leeway are about 2.2 seconds for the program to start and reach the
  // snapshot.
  const uint32_t ticks = dos_.snap(n).ticks();
  EXPECT_GE(ticks, 917552u);  // 13:59:57 is tick 917,552
  EXPECT_LT(ticks, 917552u + 40) << "a second or two later";
}

// Both runs share one folder, so each names its own snapshot file. The colour adapter is expected
// in text mode 3, the monochrome one in mode 7.
TEST_F(Harness, SnapshotRecordsTheMachine) {
  ASSERT_TRUE(dos_.run({"C:\\SCRDUMP.COM C:\\COLOUR.BIN"}));
  ASSERT_TRUE(dos_.run({"C:\\SCRDUMP.COM C:\\MONO.BIN"}, {.machine = "hercules"}));
  const Snapshot colour = dos_.snapshot_file("COLOUR.BIN"), mono = dos_.snapshot_file("MONO.BIN");
  EXPECT_EQ(colour.video_mode(), 3);
  EXPECT_FALSE(colour.monochrome_controller());
  EXPECT_EQ(mono.video_mode(), 7);
  EXPECT_TRUE(mono.monochrome_controller());
  EXPECT_FALSE(colour.speaker_on());
  EXPECT_NE(colour.vector(Interrupt::Timer).segment, 0);
  const std::vector<MemoryBlock> blocks = colour.memory();
  ASSERT_FALSE(blocks.empty());
  bool found = false;
  // Both the address and the name must match: the block has to start at the program segment that
  // the snapshot recorded and carry SCRDUMP's name.
  for (const MemoryBlock& b : blocks) found = found || (b.data() == colour.program() && b.name == "SCRDUMP");
  EXPECT_TRUE(found) << "SCRDUMP's own block in the chain";
}

// The same steps in each emulator.
class HarnessIn : public Harness, public ::testing::WithParamInterface<EmulatorCase> {};

// The copies are made by commands on C: and read back from the folder, so each one passes through
// the drive in both directions.
TEST_P(HarnessIn, DriveCHoldsTheFolderAndTheFolderWhatTheRunLeftOnC) {
  // The length is given because the text starts with a zero byte. The literal is split before
  // "abc" because these letters are hex digits and would be read as part of \x7F. The 1A is the
  // DOS end-of-text mark, where a copy in text mode would stop.
  const std::string ten("\x00\x01\x1A\r\n\xFF\x7F" "abc", 10);
  std::string big(20000, '\0');
  // The cast keeps the low byte of i * 7. Since 7 is odd, 256 bytes in a row take every value once
  // before the pattern repeats.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
  dos_.write("ONE.TXT", "x");
  dos_.make_folder("SUB");
  dos_.write("SUB\\TEN.BIN", ten);
  dos_.write("BIG.BIN", big);
  dos_.write("GONE.TXT", "to be deleted");
  dos_.make_folder("HOLLOW");
  dos_.make_folder("DEEP\\ER");
  dos_.make_folder("KEPT");
  ASSERT_TRUE(dos_.run({"copy C:\\ONE.TXT C:\\SUB\\ONE2.TXT", "copy C:\\SUB\\TEN.BIN C:\\TEN2.BIN",
                        "copy C:\\BIG.BIN C:\\BIG2.BIN", "del C:\\GONE.TXT", "echo in> C:\\HOLLOW\\IN.TXT",
                        "echo in> C:\\DEEP\\ER\\IN.TXT", "mkdir C:\\MADE", "echo made> C:\\MADE\\NEW.TXT"},
                       GetParam().settings))
      << dos_.log();

  EXPECT_EQ(dos_.read("SUB\\ONE2.TXT"), "x") << "a small file arrives as its own bytes";
  EXPECT_EQ(dos_.read("TEN2.BIN"), ten);
  EXPECT_EQ(dos_.read("BIG2.BIN"), big);
  EXPECT_EQ(dos_.read("BIG.BIN"), big);
  EXPECT_FALSE(dos_.exists("GONE.TXT")) << "a file deleted on C: is gone from the folder";
  EXPECT_EQ(dos_.read("HOLLOW\\IN.TXT"), "in\r\n") << "an empty folder is there on C:";
  EXPECT_EQ(dos_.read("DEEP\\ER\\IN.TXT"), "in\r\n") << "an empty folder in an empty folder";
  EXPECT_TRUE(std::filesystem::is_directory(dos_.host("KEPT"))) << "an empty folder stays";
  EXPECT_EQ(dos_.read("MADE\\NEW.TXT"), "made\r\n");
}

// The filler has to run first: MEMLOG is then loaded into memory that already holds the pattern,
// and 32 bytes of A5 in its log show that the emulator or DOS did not clear it.
TEST_P(HarnessIn, MemoryFillerLeavesThePatternWhereTheNextProgramRuns) {
  ASSERT_TRUE(dos_.run({DosMachine::fill_memory(), "C:\\MEMLOG.COM"}, GetParam().settings)) << dos_.log();
  EXPECT_EQ(dos_.read("MEM.LOG"), std::string(32, '\xA5'));
}

// The programs drop the keys typed while they repaint by reading direct
// console input until it gives nothing; a key that the script holds back
// until the screen shows the repaint comes at the wait after the flush.
TEST_P(HarnessIn, KeyAfterAScreenConditionPassesTheKeyboardFlushByTheNextWait) {
  InputScript script;
  script.until(1, 1, "A").key(keys::of('x'));
  // A copy, since the parameter is const. If the flush swallowed the key, the program would go on
  // waiting for it, so the bound is lowered to 20 seconds.
  DosboxSettings settings = GetParam().settings;
  settings.seconds = 20;
  ASSERT_NO_FATAL_FAILURE(Run(script, "FLUSHLOG.COM", {}, settings));
  const std::string log = dos_.read("FLUSH.LOG");
  ASSERT_EQ(log.size(), 4u);
  // The log's first word counts what the flush took and its second is the key that the next wait
  // returned. Zero and then "x" show that the key was neither dropped nor given early.
  EXPECT_EQ(Word(log, 0), 0) << "bytes the flush took";
  EXPECT_EQ(Word(log, 2), 0x2D78) << "x";
}

// The case names become the ends of the test names, where GoogleTest takes only letters, digits
// and underscores, hence "DOSBoxX" without a hyphen.
INSTANTIATE_TEST_SUITE_P(Emulators, HarnessIn, ::testing::Values(kDosbox, kDosboxX), EmulatorCaseName);

}  // namespace
