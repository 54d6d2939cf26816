// Host time for the seam: the monotonic clock, the timer-tick grid of
// 18.2065 ticks a second laid over it, the tick hook run from polls, and
// the hints of when an idle poll must look again.
#pragma once

#include <cstdint>

#include "platform/posix/idle_sleep.h"

namespace posix::clock {

uint64_t now_ns();                      // CLOCK_MONOTONIC in nanoseconds
void run_tick_hooks();                  // calls the hook once per tick passed since the last call; a gap longer than the quiet ticks allow counts once
IdleWait idle_wait(uint64_t now);       // the tick hook's state and the pending deadline, for the sleep that starts now
void drop_passed_deadline(uint64_t now);  // forgets a wake_by deadline that has come by now
void sleep_until(uint64_t when_ns);     // sleeps (no spinning) until the monotonic clock reaches when_ns

}  // namespace posix::clock
