// A folder mounted as drive C: in a headless DOSBox run, the programs of the
// harness (the input feeder, the snapshot writer, the clock setter) and the
// snapshots they leave there.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/dos/input_script.h"
#include "tests/dos/snapshot.h"
#include "tests/support/temp_folder.h"

namespace dos_test {

namespace fs = std::filesystem;

// The emulator of a run: Debian's DOSBox, or DOSBox-X (WebAssembly under
// node, tests/dos/dosboxx/harness.mjs), an independent line of the same
// emulator with its own processor cores, memory and BIOS.
enum class Emulator { Dosbox, DosboxX };

// How the emulator is set up for one run.
struct DosboxSettings {
  Emulator emulator = Emulator::Dosbox;
  std::string machine = "svga_s3";  // "hercules": a monochrome adapter
  std::string cycles = "max";       // "fixed 20000" for figures that compare builds
  std::string cputype = "auto";     // DOSBox-X also "8086", "286", "386", ...
  bool fpu = true;                  // false: no coprocessor (DOSBox-X only)
  int memsize = 16;                 // MiB
  int seconds = 60;                 // the bound of the whole run
  std::vector<std::string> extra_mounts = {};  // further mount lines, before C: is made current (DOSBox only)
};

// The emulator's name, for messages.
std::string name_of(Emulator emulator);

// A date and a time of day as the machine's clock is set.
struct ClockSetting {
  int year, month, day;
  int hours, minutes, seconds;
};

// A folder mounted as drive C: in one DOSBox run.
class DosMachine {
 public:
  DosMachine();

  // Host path of a DOS path on C: ("PROG\TAVPICK.COM").
  fs::path host(std::string dos) const;
  void make_folder(const std::string& dos) const;
  void write(const std::string& dos, std::string_view bytes) const;
  void copy_in(const fs::path& from, const std::string& dos) const;
  bool exists(const std::string& dos) const;
  std::string read(const std::string& dos) const;
  void remove(const std::string& dos) const;
  fs::path root() const { return root_; }

  // Copies FEEDER.COM, SCRDUMP.COM, SETCLOCK.COM and FILLMEM.COM into C:\.
  void install_harness() const;
  // Writes the script as C:\INPUT.BIN; the autoexec line that installs the
  // feeder with it.
  std::string feed(const InputScript& script) const;
  // The autoexec line that sets the machine's date and time of day.
  static std::string set_clock(const ClockSetting& clock);

  // Snapshot n of the feeder (C:\SNAPnn.BIN), or the file of SCRDUMP.COM.
  Snapshot snap(int n) const;
  Snapshot snapshot_file(const std::string& dos) const { return Snapshot{read(dos)}; }

  // The autoexec line that fills free conventional memory with a non-zero
  // pattern, so that the programs after it find no zeros they never wrote.
  static std::string fill_memory() { return "C:\\FILLMEM.COM"; }

  // Runs the emulator with these autoexec lines after C: is mounted and
  // current; it ends after them. True when it ended by itself within the
  // bound. Under DOSBox-X, C: holds copies of the folder's files, written
  // back into the folder when the run ends.
  bool run(const std::vector<std::string>& lines, const DosboxSettings& settings = {}) const;
  // The emulator's own output of the last run, for messages.
  std::string log() const;

 private:
  bool run_dosbox(const std::vector<std::string>& lines, const DosboxSettings& settings) const;
  bool run_dosbox_x(const std::vector<std::string>& lines, const DosboxSettings& settings) const;
  test_support::TempFolder folder_;
  fs::path root_;
};

// A program that ran between the snapshots before and after (files of
// SCRDUMP.COM) left the timer, keyboard, break, tick, critical-error and
// mouse vectors, the video mode and the speaker as they were.
void ExpectMachineAsBefore(const DosMachine& dos, const std::string& before = "BEFORE.BIN",
                           const std::string& after = "FINAL.BIN");

// The command tails that the stand-in shell logged, one per run, without
// their count byte and CR (both checked).
std::vector<std::string> command_tails(const std::string& log);

}  // namespace dos_test
