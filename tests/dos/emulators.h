// The emulators the DOS programs are proven in, as the cases of tests that
// run the same steps in each: what one emulator happens to give (zeroed
// memory, register values at start, an instruction its processor core
// forgives) shows as a difference between them.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/dos/dos_machine.h"

namespace dos_test {

// One emulator set up as a test case; its name ends the test's name.
struct EmulatorCase {
  const char* name;
  DosboxSettings settings;
};

// DOSBox-X runs a fixed number of instructions per emulated millisecond:
// with cycles=max a loaded host gives fewer, so the steps of a test took
// more of the machine's clock the busier the host was.
inline constexpr const char* kDosboxXCycles = "fixed 20000";

inline const EmulatorCase kDosbox{"DOSBox", {}};
inline const EmulatorCase kDosboxX{"DOSBoxX", {.emulator = Emulator::DosboxX, .cycles = kDosboxXCycles}};
// A 386 without a coprocessor, as most 386SX machines were.
inline const EmulatorCase kDosboxXNoCoprocessor{
    "DOSBoxX386NoCoprocessor",
    {.emulator = Emulator::DosboxX, .cycles = kDosboxXCycles, .cputype = "386", .fpu = false}};
// The first processor of the line: what runs before the shell's processor
// check must run here.
inline const EmulatorCase kDosboxX8086{
    "DOSBoxX8086", {.emulator = Emulator::DosboxX, .cycles = kDosboxXCycles, .cputype = "8086"}};

inline const EmulatorCase kEveryEmulator[] = {kDosbox, kDosboxX, kDosboxXNoCoprocessor};

// The case by its name in test listings (not its bytes).
inline void PrintTo(const EmulatorCase& c, std::ostream* out) { *out << c.name; }

inline std::string EmulatorCaseName(const ::testing::TestParamInfo<EmulatorCase>& info) { return info.param.name; }

}  // namespace dos_test
