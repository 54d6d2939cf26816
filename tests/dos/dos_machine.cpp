#include "tests/dos/dos_machine.h"

#include <gtest/gtest.h>
#include <stdlib.h>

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
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void DosMachine::remove(const std::string& dos) const { fs::remove(host(dos)); }

void DosMachine::install_harness() const {
  for (const char* program : {"FEEDER.COM", "SCRDUMP.COM", "SETCLOCK.COM"})
    copy_in(fs::path(DOS_HARNESS_PROGRAMS) / program, program);
}

std::string DosMachine::feed(const InputScript& script) const {
  write("INPUT.BIN", script.bytes());
  return "C:\\FEEDER.COM C:\\INPUT.BIN";
}

std::string DosMachine::set_clock(const ClockSetting& clock) {
  // The BIOS counts 1,573,040 ticks a day (18.2065 a second).
  const long long second = (clock.hours * 60LL + clock.minutes) * 60 + clock.seconds;
  const long long ticks = second * 1573040LL / 86400;
  return "C:\\SETCLOCK.COM " + std::to_string(clock.year) + " " + std::to_string(clock.month) + " " +
         std::to_string(clock.day) + " " + std::to_string(ticks);
}

Snapshot DosMachine::snap(int n) const {
  char name[16];
  std::snprintf(name, sizeof name, "SNAP%02d.BIN", n);
  return Snapshot{read(name)};
}

bool DosMachine::run(const std::vector<std::string>& lines, const DosboxSettings& settings) const {
  std::ostringstream conf;
  conf << "[sdl]\noutput=surface\n[dosbox]\nmachine=" << settings.machine << "\n[cpu]\ncycles=" << settings.cycles
       << "\n[mixer]\nnosound=true\n[speaker]\npcspeaker=false\ntandy=off\ndisney=false\n"
          "[autoexec]\n@echo off\nmount c \""
       << (root_ / "c").string() << "\"\n";
  for (const std::string& mount : settings.extra_mounts) conf << mount << "\n";
  conf << "c:\n";
  for (const std::string& line : lines) conf << line << "\n";
  conf << "exit\n";
  std::ofstream(root_ / "dosbox.conf") << conf.str();
  const std::string command = "HOME='" + root_.string() +
                              "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout " +
                              std::to_string(settings.seconds) + " '" DOSBOX "' -conf '" +
                              (root_ / "dosbox.conf").string() + "' -noconsole >'" + (root_ / "dosbox.log").string() +
                              "' 2>&1 </dev/null";
  return std::system(command.c_str()) == 0;
}

std::string DosMachine::log() const {
  std::ifstream in(root_ / "dosbox.log", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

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
