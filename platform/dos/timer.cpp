// The timer tick on DOS and what runs from it: the program's tick hook, the
// monotonic count and the end of a speaker tone.
#include "platform/dos/machine.h"
#include "platform/dos/start.h"
#include "platform/dos/video.h"
#include "platform/pc.h"

namespace {

constexpr uint16_t kTickCount = 0x6C;  // BIOS data: ticks since midnight

// The PIT's input clock, and the tick period in its units (the counter's
// full 65,536).
constexpr uint32_t kPitHertz = 1193182;
constexpr uint32_t kPitUnitsPerTick = 65536;

constexpr uint16_t kPitCommand = 0x43;
constexpr uint16_t kPitSpeakerCounter = 0x42;
constexpr uint8_t kSpeakerSquareWave = 0xB6;  // counter 2, low then high byte, mode 3
constexpr uint16_t kSpeakerGate = 0x61;
constexpr uint8_t kSpeakerOn = 0x03;          // counter 2 gate and speaker data

constexpr uint16_t kWaitMicroseconds = 0x8600;  // int 15h: wait CX:DX microseconds

volatile pc::TickHandler hook = nullptr;
volatile uint32_t ticks_counted = 0;   // ticks since the program started
volatile uint16_t tone_ticks_left = 0;  // the sounding tone ends when this reaches 0

void speaker_on(uint16_t hertz) {
  const uint32_t divisor = hertz < kPitHertz / 0xFFFF ? 0xFFFF : kPitHertz / hertz;
  dos::NoInterrupts quiet;
  dos::out8(kPitCommand, kSpeakerSquareWave);
  dos::out8(kPitSpeakerCounter, static_cast<uint8_t>(divisor));
  dos::out8(kPitSpeakerCounter, static_cast<uint8_t>(divisor >> 8));
  dos::out8(kSpeakerGate, dos::in8(kSpeakerGate) | kSpeakerOn);
}

// The microseconds of a tone shorter than a tick (parts ten-thousandths of
// a tick, below 10,000), rounded down. A ten-thousandth of a tick lasts
// 65,536 * 1,000,000 / (1,193,182 * 10,000) = 3,276,800 / 596,591 us: whole
// microseconds and a rest, so that every product fits 32 bits.
constexpr uint32_t kPartNumerator = kPitUnitsPerTick * (1000000 / pc::kToneLengthPerTick) / 2;
constexpr uint32_t kPartDenominator = kPitHertz / 2;
static_assert(kPitHertz % 2 == 0 && (kPitUnitsPerTick * (1000000 / pc::kToneLengthPerTick)) % 2 == 0);
static_assert(uint64_t{pc::kToneLengthPerTick} * (kPartNumerator % kPartDenominator) < (uint64_t{1} << 32));

uint32_t tone_microseconds(uint32_t parts) {
  return parts * (kPartNumerator / kPartDenominator) + parts * (kPartNumerator % kPartDenominator) / kPartDenominator;
}

// The BIOS's microsecond wait; false where the BIOS has none.
bool wait_microseconds(uint32_t us) {
  dos::Regs r;
  r.ax = kWaitMicroseconds;
  r.cx = static_cast<uint16_t>(us >> 16);
  r.dx = static_cast<uint16_t>(us);
  dos::call(dos::kSystemBios, r);
  return !r.carry;
}

}  // namespace

namespace dos {

void speaker_off() {
  NoInterrupts quiet;
  out8(kSpeakerGate, in8(kSpeakerGate) & static_cast<uint8_t>(~kSpeakerOn));
  tone_ticks_left = 0;
}

}  // namespace dos

// Called by the timer entry on every tick, after the BIOS has counted it,
// with interrupts disabled and DS = ES = SS.
extern "C" void dos_tick() {
  ticks_counted = ticks_counted + 1;
  if (tone_ticks_left != 0) {
    tone_ticks_left = static_cast<uint16_t>(tone_ticks_left - 1);
    if (tone_ticks_left == 0) dos::speaker_off();
  }
  if (pc::TickHandler handler = hook) handler();
  dos::video::show_from_tick();
}

namespace pc {

uint32_t ticks_since_midnight() { return dos::peek32(dos::kBiosData, kTickCount); }

TickHandler tick_hook() { return hook; }

void set_tick_hook(TickHandler handler) {
  dos::NoInterrupts quiet;
  hook = handler;
}

// From the program's own count of ticks, which midnight does not reset.
uint32_t monotonic_ms() {
  return static_cast<uint32_t>(uint64_t{ticks_counted} * kPitUnitsPerTick * 1000 / kPitHertz);
}

// The processor sleeps until the next interrupt anyway, a tick at the latest.
void wake_by(uint32_t) {}

void tick_hook_quiet(uint16_t) {}

// A tone shorter than a tick is timed by the BIOS's microsecond wait and
// over when the call returns; a longer one is counted down by the tick and
// sounds on while the caller goes on, rounded to whole ticks.
void speaker_tone(uint16_t hertz, ToneLength length) {
  while (tone_ticks_left != 0) {
    dos::video::show_changes();
    dos::idle();
  }
  const uint32_t parts = length.ten_thousandths;
  if (parts == 0) return;
  if (hertz != 0) speaker_on(hertz);
  if (parts < kToneLengthPerTick && wait_microseconds(tone_microseconds(parts))) {
    dos::speaker_off();
    return;
  }
  const uint32_t rounded = (parts + kToneLengthPerTick / 2) / kToneLengthPerTick;
  const uint16_t count = rounded >= 0xFFFF ? 0xFFFF : static_cast<uint16_t>(rounded);
  dos::NoInterrupts quiet;
  tone_ticks_left = count == 0 ? 1 : count;
}

}  // namespace pc
