#include "platform/posix/idle_sleep.h"

#include <climits>

namespace posix {

namespace {

// 18.2065 ticks a second as an exact ratio: ticks = ns x 182065 / 10^13,
// worked in 128 bits so that neither rounding nor overflow moves a tick
// boundary however long the machine has been up.
constexpr unsigned __int128 kTicks = 182065;
constexpr unsigned __int128 kNs = 10000000000000ull;

}  // namespace

uint64_t tick_of(uint64_t ns) { return static_cast<uint64_t>(ns * kTicks / kNs); }

uint64_t tick_start_ns(uint64_t tick) { return static_cast<uint64_t>((tick * kNs + kTicks - 1) / kTicks); }

// With a handler the sleep ends at the tick after its quiet ones or at the
// deadline, whichever comes first. Without one it ends at the deadline, or
// after the safety bound when no deadline is pending.
int idle_sleep_ms(const IdleWait& wait) {
  uint64_t until;
  if (wait.hook_installed) {
    until = tick_start_ns(wait.last_tick + wait.quiet_ticks + 1);
    if (wait.deadline_ns && *wait.deadline_ns < until) until = *wait.deadline_ns;
  } else {
    until = wait.deadline_ns ? *wait.deadline_ns : wait.now_ns + kLongestIdleNs;
  }
  if (until <= wait.now_ns) return 0;
  uint64_t ms = (until - wait.now_ns + 999999u) / 1000000u;
  return ms > INT_MAX ? INT_MAX : static_cast<int>(ms);
}

}  // namespace posix
