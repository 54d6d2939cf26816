// The DOS process: date, environment, command tail, start-up and the one
// way out.
#include "core/chars.h"
#include "platform/dos/machine.h"
#include "platform/dos/start.h"
#include "platform/dos/video.h"
#include "platform/pc.h"
#include "platform/program.h"

extern "C" void dos_hooks_install();
extern "C" void dos_hooks_remove();
extern "C" void dos_break_entry();
extern "C" volatile uint8_t dos_break_requested;

// Weak: a program without program_about leaves its address null.
extern const ProgramAbout program_about __attribute__((weak));

namespace {

constexpr uint16_t kEnvironmentSegment = 0x2C;  // PSP: segment of the environment
constexpr uint16_t kTailLength = 0x80;          // PSP: length of the command tail, then its bytes
constexpr uint16_t kTailMax = 127;
constexpr uint8_t kBreakVector = 0x23;
constexpr uint16_t kStandardOutput = 1;
constexpr uint16_t kStandardError = 2;
constexpr uint8_t kInternalErrorExit = 255;

enum Function : uint16_t {
  kGetDate = 0x2A00,
  kWrite = 0x4000,
  kEnd = 0x4C00,
};

bool vectors_hooked = false;

void write_text(uint16_t handle, const char* text) {
  // The texts end their lines in "\n"; DOS wants CR LF.
  for (const char* p = text; *p; ++p) {
    static const char kCrLf[2] = {'\r', '\n'};
    const bool line_end = *p == '\n';
    dos::Regs r;
    r.ax = kWrite;
    r.bx = handle;
    r.cx = line_end ? 2 : 1;
    r.dx = dos::offset_of(line_end ? kCrLf : p);
    dos::call(dos::kDos, r);
  }
}

std::string_view trimmed(const core::Text& tail) { return core::trim(tail.view(), core::is_space_or_control); }

// Answers --help or --version given as the only argument.
bool answered_about() {
  if (&program_about == nullptr) return false;
  core::Text tail;
  pc::command_tail(tail);
  std::string_view word = trimmed(tail);
  if (word == "--help") {
    write_text(kStandardOutput, program_about.usage);
    return true;
  }
  if (word == "--version") {
    write_text(kStandardOutput, program_about.version);
    return true;
  }
  return false;
}

// Everything start-up changed, put back; safe to run more than once.
void restore_machine() {
  if (vectors_hooked) {
    dos_hooks_remove();
    vectors_hooked = false;
  }
  dos::speaker_off();
  dos::video::show_changes();
  dos::mouse::hide_for_exit();
}

[[noreturn]] void end_now(uint8_t code) {
  dos::Regs r;
  r.ax = static_cast<uint16_t>(kEnd | code);
  dos::call(dos::kDos, r);
  __builtin_unreachable();
}

}  // namespace

namespace dos {

void end_program(uint8_t code) {
  restore_machine();
  end_now(code);
}

void end_on_break() {
  if (dos_break_requested) end_program(0);
}

void fatal_end() {
  restore_machine();
  write_text(kStandardError, "Internal error: the program has ended.\n");
  end_now(kInternalErrorExit);
}

}  // namespace dos

// Entered from the start-up code with the segments, the stack and the
// static objects ready. The break vector needs no removal: DOS puts back
// int 23h from the PSP when the program ends.
extern "C" [[noreturn]] void dos_start() {
  if (answered_about()) end_now(0);
  dos::video::load();
  dos::set_vector(kBreakVector, dos::code_address(dos_break_entry));
  dos_hooks_install();
  vectors_hooked = true;
  pc::program_exit(static_cast<uint8_t>(program_main()));
}

namespace pc {

Date system_date() {
  dos::Regs r;
  r.ax = kGetDate;
  dos::call(dos::kDos, r);
  return Date{static_cast<int16_t>(r.cx), static_cast<int16_t>(r.dx >> 8), static_cast<int16_t>(r.dx & 0xFF)};
}

// The environment: "NAME=value" strings of at most 32 KiB, each ending in 0,
// the last followed by another 0.
bool env_get(std::string_view name, core::Text& value) {
  value.clear();
  const uint16_t seg = dos::peek16(dos::psp_segment(), kEnvironmentSegment);
  if (seg == 0 || name.empty()) return false;
  constexpr uint16_t kEnvironmentMax = 0x8000;
  uint16_t at = 0;
  while (at < kEnvironmentMax && dos::peek8(seg, at) != 0) {
    std::size_t i = 0;
    while (i < name.size() && dos::peek8(seg, static_cast<uint16_t>(at + i)) == static_cast<uint8_t>(name[i])) ++i;
    uint16_t p = static_cast<uint16_t>(at + i);
    const bool found = i == name.size() && dos::peek8(seg, p) == '=';
    if (found) ++p;
    while (p < kEnvironmentMax && dos::peek8(seg, p) != 0) {
      if (found) value.push_back(static_cast<char>(dos::peek8(seg, p)));
      ++p;
    }
    if (found) return true;
    at = static_cast<uint16_t>(p + 1);
  }
  return false;
}

void command_tail(core::Text& tail) {
  tail.clear();
  const uint16_t psp = dos::psp_segment();
  uint16_t length = dos::peek8(psp, kTailLength);
  if (length > kTailMax) length = kTailMax;
  for (uint16_t i = 0; i < length; ++i) {
    const uint8_t c = dos::peek8(psp, static_cast<uint16_t>(kTailLength + 1 + i));
    if (c == '\r') break;
    tail.push_back(static_cast<char>(c));
  }
}

void program_exit(uint8_t code) { dos::end_program(code); }

// The screen has said why already, and the system's programs end with 0 on DOS.
void program_fail(std::string_view) { dos::end_program(0); }

void program_hint(std::string_view) {}

uint8_t unfinished_exit_code() { return 0; }

}  // namespace pc
