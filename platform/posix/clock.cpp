#include "platform/posix/clock.h"

#include <cerrno>
#include <ctime>

#include "platform/pc.h"

namespace posix::clock {
namespace {

constexpr double kNsPerTick = 1e9 / 18.2065;
constexpr uint64_t kMostCatchUp = 3;  // more ticks missed than this run the hook once

pc::TickHandler g_hook = nullptr;
uint64_t g_last_tick = 0;
bool g_counting = false;

uint64_t tick_of(uint64_t ns) { return static_cast<uint64_t>(static_cast<double>(ns) / kNsPerTick); }

}  // namespace

uint64_t now_ns() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000000000u + static_cast<uint64_t>(ts.tv_nsec);
}

uint64_t next_tick_ns(uint64_t now) {
  uint64_t next = static_cast<uint64_t>(static_cast<double>(tick_of(now) + 1) * kNsPerTick) + 1;
  return next > now ? next : now + 1;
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
  g_last_tick = tick;
  uint64_t calls = passed > kMostCatchUp ? 1 : passed;
  for (uint64_t i = 0; i < calls; ++i) {
    if (g_hook) g_hook();
  }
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

void set_tick_hook(TickHandler handler) { posix::clock::g_hook = handler; }

uint32_t monotonic_ms() { return static_cast<uint32_t>(posix::clock::now_ns() / 1000000u); }

}  // namespace pc
