#include "platform/posix/clock.h"

#include <cerrno>
#include <ctime>

#include "platform/pc.h"

namespace posix::clock {
namespace {

constexpr uint64_t kMostCatchUp = 3;   // more ticks missed than this (beyond the quiet ones) run the hook once
constexpr uint16_t kMostQuiet = 255;   // the longest quiet stretch a handler may declare

pc::TickHandler g_hook = nullptr;
uint64_t g_last_tick = 0;
bool g_counting = false;
uint16_t g_quiet = 0;          // ticks after g_last_tick that the hook lets come late
bool g_deadline_set = false;
uint32_t g_deadline_ms = 0;    // the earliest wake_by deadline, on the wrapping millisecond clock

uint32_t ms_of(uint64_t ns) { return static_cast<uint32_t>(ns / 1000000u); }

// Milliseconds from now_ms to the deadline on the wrapping clock; 0 or less when it has come.
int32_t ms_left(uint32_t deadline_ms, uint32_t now_ms) { return static_cast<int32_t>(deadline_ms - now_ms); }

}  // namespace

uint64_t now_ns() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000000000u + static_cast<uint64_t>(ts.tv_nsec);
}

void run_tick_hooks() {
  uint64_t tick = tick_of(now_ns());
  if (!g_counting) {
    g_counting = true;
    g_last_tick = tick;
    return;
  }
  if (tick <= g_last_tick) return;
  uint64_t passed = tick - g_last_tick;
  uint64_t calls = passed > g_quiet + kMostCatchUp ? 1 : passed;
  g_last_tick = tick;
  g_quiet = passed >= g_quiet ? 0 : static_cast<uint16_t>(g_quiet - passed);
  for (uint64_t i = 0; i < calls; ++i) {
    if (g_hook) g_hook();
  }
}

IdleWait idle_wait(uint64_t now) {
  IdleWait wait{now, g_hook != nullptr, g_last_tick, g_quiet, std::nullopt};
  if (!g_counting) wait.last_tick = tick_of(now);
  if (g_deadline_set) {
    int64_t left = ms_left(g_deadline_ms, ms_of(now));
    wait.deadline_ns = static_cast<uint64_t>(static_cast<int64_t>(now / 1000000u) + left) * 1000000u;
  }
  return wait;
}

void drop_passed_deadline(uint64_t now) {
  if (g_deadline_set && ms_left(g_deadline_ms, ms_of(now)) <= 0) g_deadline_set = false;
}

void sleep_until(uint64_t when_ns) {
  timespec ts{static_cast<time_t>(when_ns / 1000000000u), static_cast<long>(when_ns % 1000000000u)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
  }
}

}  // namespace posix::clock

namespace pc {

uint32_t ticks_since_midnight() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  tm local{};
  time_t secs = ts.tv_sec;
  localtime_r(&secs, &local);
  double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + ts.tv_nsec / 1e9;
  return static_cast<uint32_t>(seconds * kTicksPerSecond);
}

TickHandler tick_hook() { return posix::clock::g_hook; }

void set_tick_hook(TickHandler handler) {
  posix::clock::g_hook = handler;
  posix::clock::g_quiet = 0;
}

uint32_t monotonic_ms() { return posix::clock::ms_of(posix::clock::now_ns()); }

// Keeps the earliest deadline still to come; one that has come already asks for nothing.
void wake_by(uint32_t deadline_ms) {
  using namespace posix::clock;
  uint32_t now_ms = monotonic_ms();
  if (ms_left(deadline_ms, now_ms) <= 0) return;
  if (g_deadline_set && ms_left(g_deadline_ms, now_ms) > 0 && ms_left(g_deadline_ms, deadline_ms) <= 0) return;
  g_deadline_set = true;
  g_deadline_ms = deadline_ms;
}

void tick_hook_quiet(uint16_t ticks) { posix::clock::g_quiet = ticks > posix::clock::kMostQuiet ? posix::clock::kMostQuiet : ticks; }

}  // namespace pc
