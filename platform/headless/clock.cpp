// Virtual time of the headless machine: ticks, the tick hook, the time of day.
#include "platform/headless/machine.h"

namespace headless::detail {
namespace {

// 18.2065 ticks a second, kept as an exact ratio of integers.
constexpr uint64_t kTickNumerator = 182065;
constexpr uint64_t kTickDenominator = 10000000000ull;  // microseconds x 10,000

// Runs the tick hook once; a hook that moves time itself does not run again
// inside its own call.
void run_hook(Machine& m) {
  if (!m.hook || m.in_hook) return;
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{m.in_hook};
  m.in_hook = true;
  m.hook();
}

}  // namespace

uint64_t tick_index(uint64_t us) { return us * kTickNumerator / kTickDenominator; }

uint64_t tick_time(uint64_t index) { return (index * kTickDenominator + kTickNumerator - 1) / kTickNumerator; }

void advance_to(uint64_t us) {
  Machine& m = machine();
  for (;;) {
    uint64_t next = tick_time(tick_index(m.now_us) + 1);
    if (next > us) break;
    m.now_us = next;
    run_hook(m);
  }
  if (us > m.now_us) m.now_us = us;
}

void reset_clock() { set_time_of_day(8, 0, 0); }

}  // namespace headless::detail

namespace headless {

uint32_t now_ms() { return static_cast<uint32_t>(detail::machine().now_us / 1000); }

uint16_t quiet_ticks() { return detail::machine().quiet_ticks; }

void advance(uint32_t ms) { detail::advance_to(detail::machine().now_us + uint64_t{ms} * 1000); }

void set_time_of_day(int hours, int minutes, int seconds, int hundredths) {
  detail::Machine& m = detail::machine();
  uint64_t hundredths_of_day = ((uint64_t(hours) * 3600 + uint64_t(minutes) * 60 + uint64_t(seconds)) * 100 +
                                uint64_t(hundredths)) % 8640000;
  m.base_ticks = hundredths_of_day * detail::kTicksPerDay / 8640000;
  m.base_index = detail::tick_index(m.now_us);
}

}  // namespace headless

namespace pc {

uint32_t ticks_since_midnight() {
  const headless::detail::Machine& m = headless::detail::machine();
  uint64_t ticks = m.base_ticks + headless::detail::tick_index(m.now_us) - m.base_index;
  return static_cast<uint32_t>(ticks % headless::detail::kTicksPerDay);
}

TickHandler tick_hook() { return headless::detail::machine().hook; }

void set_tick_hook(TickHandler handler) {
  headless::detail::machine().hook = handler;
  headless::detail::machine().quiet_ticks = 0;
}

// Virtual time runs through every tick and reaches every deadline anyway:
// wake_by changes nothing, and the quiet ticks are only kept for tests to read.
void wake_by(uint32_t) {}

void tick_hook_quiet(uint16_t ticks) { headless::detail::machine().quiet_ticks = ticks; }

uint32_t monotonic_ms() { return headless::now_ms(); }

void retrace_blocks(int blocks) {
  if (blocks > 0) headless::detail::advance_to(headless::detail::machine().now_us + uint64_t(blocks) * 800);
}

}  // namespace pc
