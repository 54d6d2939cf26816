// Host time for the seam: the monotonic clock, the timer-tick grid of
// 18.2065 ticks a second laid over it, and the tick hook run from polls.
#pragma once

#include <cstdint>

namespace posix::clock {

uint64_t now_ns();                      // CLOCK_MONOTONIC in nanoseconds
uint64_t next_tick_ns(uint64_t now);    // when the next timer tick falls due
void run_tick_hooks();                  // calls the hook once per tick passed since the last call; a long gap counts once
void sleep_until(uint64_t when_ns);     // sleeps (no spinning) until the monotonic clock reaches when_ns

}  // namespace posix::clock
