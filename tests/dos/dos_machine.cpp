#include "tests/dos/dos_machine.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace dos_test {

DosMachine::DosMachine() : folder_("tavlo-dos") {
  if (folder_.made()) root_ = folder_.path();
  fs::create_directories(root_ / "c");
}

fs::path DosMachine::host(std::string dos) const {
  for (char& ch : dos)
    if (ch == '\\') ch = '/';
  return root_ / "c" / dos;
}

void DosMachine::make_folder(const std::string& dos) const { fs::create_directories(host(dos)); }

void DosMachine::write(const std::string& dos, std::string_view bytes) const {
  std::ofstream(host(dos), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void DosMachine::copy_in(const fs::path& from, const std::string& dos) const {
  fs::copy_file(from, host(dos), fs::copy_options::overwrite_existing);
}

bool DosMachine::exists(const std::string& dos) const { return fs::exists(host(dos)); }

std::string DosMachine::read(const std::string& dos) const {
  std::ifstream in(host(dos), std::ios::binary);
  // A file that cannot be opened reads as an empty string, so a snapshot that was not written
  // shows up as not taken().
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void DosMachine::remove(const std::string& dos) const { fs::remove(host(dos)); }

void DosMachine::install_harness() const {
  for (const char* program : {"FEEDER.COM", "SCRDUMP.COM", "SETCLOCK.COM", "FILLMEM.COM"})
    copy_in(fs::path(DOS_HARNESS_PROGRAMS) / program, program);
}

std::string DosMachine::feed(const InputScript& script) const {
  write("INPUT.BIN", script.bytes());
  return "C:\\FEEDER.COM C:\\INPUT.BIN";
}

std::string DosMachine::set_clock(const ClockSetting& clock) {
  // The BIOS counts 1,573,040 ticks a day (18.2065 a second).
  const long long second = (clock.hours * 60LL + clock.minutes) * 60 + clock.seconds;
  // The product needs 64 bits, and the division rounds down: 13:59:57 is second 50,397, times
  // 1,573,040 is 79,276,496,880, over 86,400 gives tick 917,552.
  const long long ticks = second * 1573040LL / 86400;
  return "C:\\SETCLOCK.COM " + std::to_string(clock.year) + " " + std::to_string(clock.month) + " " +
         std::to_string(clock.day) + " " + std::to_string(ticks);
}

Snapshot DosMachine::snap(int n) const {
  char name[16];
  std::snprintf(name, sizeof name, "SNAP%02d.BIN", n);
  return Snapshot{read(name)};
}

std::string name_of(Emulator emulator) { return emulator == Emulator::Dosbox ? "DOSBox" : "DOSBox-X"; }

namespace {

// The settings of the machine that both emulators read, without sound, and
// the lines of one emulator's own for the same sections.
void machine_sections(std::ostream& conf, const DosboxSettings& settings, const std::string& dosbox_lines = "",
                      const std::string& cpu_lines = "") {
  conf << "[mixer]\nnosound=true\n[speaker]\npcspeaker=false\ntandy=off\ndisney=false\n"
       << "[dosbox]\nmachine=" << settings.machine << "\nmemsize=" << settings.memsize << "\n"
       << dosbox_lines << "[cpu]\ncputype=" << settings.cputype << "\ncycles=" << settings.cycles << "\n"
       << cpu_lines;
}

// Runs the shell command with its output into the log; its exit code, or
// -1 when it did not exit by itself.
int run_logged(const std::string& command, const fs::path& log) {
  const int status = std::system((command + " >'" + log.string() + "' 2>&1 </dev/null").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// harness.mjs: the emulator itself failed (before C: was written back).
constexpr int kEmulatorFault = 2;
// This build of DOSBox-X now and then ends in a fault of its WebAssembly
// code on the 8086 and 286 cores (a few runs in a hundred, the same files
// passing before and after); such a run is made again from the same files.
constexpr int kRunsOnEmulatorFault = 3;

}  // namespace

bool DosMachine::run(const std::vector<std::string>& lines, const DosboxSettings& settings) const {
  return settings.emulator == Emulator::Dosbox ? run_dosbox(lines, settings) : run_dosbox_x(lines, settings);
}

bool DosMachine::run_dosbox(const std::vector<std::string>& lines, const DosboxSettings& settings) const {
  if (!settings.fpu) {
    ADD_FAILURE() << "DOSBox always emulates a coprocessor";
    return false;
  }
  std::ostringstream conf;
  conf << "[sdl]\noutput=surface\n";
  machine_sections(conf, settings);
  conf << "[autoexec]\n@echo off\nmount c \"" << (root_ / "c").string() << "\"\n";
  for (const std::string& mount : settings.extra_mounts) conf << mount << "\n";
  conf << "c:\n";
  for (const std::string& line : lines) conf << line << "\n";
  conf << "exit\n";
  std::ofstream(root_ / "dosbox.conf") << conf.str();
  return run_logged("HOME='" + root_.string() + "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout " +
                        std::to_string(settings.seconds) + " '" DOSBOX "' -conf '" +
                        (root_ / "dosbox.conf").string() + "' -noconsole",
                    root_ / "dosbox.log") == 0;
}

// The harness puts its own lines around the autoexec (C: mounted and
// current before it, the marker of its end after it) and keeps its own
// bound; timeout is the last resort should node itself hang.
bool DosMachine::run_dosbox_x(const std::vector<std::string>& lines, const DosboxSettings& settings) const {
  if (!settings.extra_mounts.empty()) {
    ADD_FAILURE() << "the DOSBox-X harness gives the emulator drive C: alone";
    return false;
  }
  std::ostringstream conf;
  machine_sections(conf, settings, "fastbioslogo=true\n", std::string("fpu=") + (settings.fpu ? "true" : "false") + "\n");
  conf << "[autoexec]\n";
  for (const std::string& line : lines) conf << line << "\n";
  std::ofstream(root_ / "dosbox-x.conf") << conf.str();
  constexpr int kNodeGrace = 30;  // seconds for node to start and write C: back
  const std::string command = "timeout " + std::to_string(settings.seconds + kNodeGrace) + " '" NODE
                              "' '" DOSBOX_X_HARNESS "' '" DOSBOX_X_PACKAGE "' '" + (root_ / "c").string() + "' '" +
                              (root_ / "dosbox-x.conf").string() + "' " + std::to_string(settings.seconds);
  int code = kEmulatorFault;
  for (int run = 0; run < kRunsOnEmulatorFault && code == kEmulatorFault; ++run)
    code = run_logged(command, root_ / "dosbox.log");
  return code == 0;
}

std::string DosMachine::log() const {
  std::ifstream in(root_ / "dosbox.log", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Bytes beyond the end of a snapshot read as 0, so two missing files would compare as equal; the
// two assertions rule that out first. The speaker is not compared: it must be off afterwards,
// whatever it was before.
void ExpectMachineAsBefore(const DosMachine& dos, const std::string& before_file, const std::string& after_file) {
  const Snapshot before = dos.snapshot_file(before_file), after = dos.snapshot_file(after_file);
  ASSERT_TRUE(before.taken()) << "no snapshot before the program";
  ASSERT_TRUE(after.taken()) << "no snapshot after the program";
  for (Interrupt i : {Interrupt::Timer, Interrupt::Keyboard, Interrupt::CtrlBreak, Interrupt::UserTick,
                      Interrupt::CtrlC, Interrupt::CriticalError, Interrupt::Mouse})
    EXPECT_EQ(after.vector(i), before.vector(i)) << "interrupt vector " << static_cast<int>(i) << " changed";
  EXPECT_EQ(after.video_mode(), before.video_mode());
  EXPECT_FALSE(after.speaker_on()) << "the speaker was left on";
}

// Each record is a count byte, that many characters and a CR: the bytes 3, ' ', '/', 'A', CR give
// the tail " /A" and move on by 5. An empty log gives an empty list.
std::vector<std::string> command_tails(const std::string& log) {
  std::vector<std::string> result;
  for (size_t at = 0; at < log.size();) {
    const size_t count = static_cast<uint8_t>(log[at]);
    EXPECT_LE(at + count + 2, log.size());
    EXPECT_EQ(log[at + 1 + count], '\r') << "tail " << result.size() << " ends in CR";
    result.push_back(log.substr(at + 1, count));
    at += count + 2;
  }
  return result;
}

}  // namespace dos_test
