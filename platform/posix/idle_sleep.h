// How long an idle poll of the terminal may sleep before it looks again: the
// timer-tick grid and the choice between the tick hook's next work, the
// earliest wake_by deadline and the safety bound.
#pragma once

#include <cstdint>
#include <optional>

namespace posix {

constexpr uint64_t kLongestIdleNs = 1000000000;  // a sleep with nothing due ends after a second all the same

// What an idle poll knows when it is about to sleep.
struct IdleWait {
  uint64_t now_ns;                      // the monotonic clock now
  bool hook_installed;                  // a tick handler is installed
  uint64_t last_tick;                   // the last tick the handler was run for
  uint16_t quiet_ticks;                 // ticks after last_tick that the handler lets come late
  std::optional<uint64_t> deadline_ns;  // the earliest wake_by deadline still pending
};

uint64_t tick_of(uint64_t ns);          // the timer tick that ns falls in
uint64_t tick_start_ns(uint64_t tick);  // the first nanosecond that falls in tick
int idle_sleep_ms(const IdleWait& wait);  // milliseconds to sleep, rounded up so that what is due has come on waking; 0 when it has come already

}  // namespace posix
