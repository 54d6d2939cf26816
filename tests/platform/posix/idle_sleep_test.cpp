// The terminal backend's idle sleep: how long a poll that found nothing may
// sleep, the tick grid it counts in, and the hints that shape it.
#include <chrono>
#include <cstdint>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "platform/pc.h"
#include "platform/posix/clock.h"
#include "platform/posix/idle_sleep.h"

namespace {

constexpr uint64_t kMs = 1000000;  // nanoseconds

// A tick grid far from 0, as after days of uptime.
constexpr uint64_t kLastTick = 18206500;

TEST(TerminalIdle, TickGridPutsEachTickStartInsideItsTick) {
  for (uint64_t tick : {uint64_t{1}, uint64_t{2}, uint64_t{18}, uint64_t{182065}, kLastTick, kLastTick * 20 + 7}) {
    EXPECT_EQ(posix::tick_of(posix::tick_start_ns(tick)), tick) << tick;
    EXPECT_EQ(posix::tick_of(posix::tick_start_ns(tick) - 1), tick - 1) << tick;
  }
}

TEST(TerminalIdle, SleepLastsUntilWhatIsDueFirst) {
  const uint64_t start = posix::tick_start_ns(kLastTick);  // the clock stands at the start of the last tick run
  struct Case {
    const char* what;
    uint64_t now_after_start_ms;
    bool hook;
    uint64_t last_tick;
    uint16_t quiet;
    std::optional<int64_t> deadline_ms;  // from start
    int sleep_ms;
  };
  // One tick lasts 54.925 ms.
  const Case cases[] = {
      {"handler without quiet ticks: the next tick", 0, true, kLastTick, 0, std::nullopt, 55},
      {"later inside the tick", 30, true, kLastTick, 0, std::nullopt, 25},
      {"8 quiet ticks: the ninth tick", 0, true, kLastTick, 8, std::nullopt, 495},
      {"the longest quiet stretch", 0, true, kLastTick, 255, std::nullopt, 14061},
      {"woken inside the quiet ticks", 200, true, kLastTick, 8, std::nullopt, 295},
      {"a deadline before the tick", 0, true, kLastTick, 8, 100, 100},
      {"the tick before a deadline", 0, true, kLastTick, 0, 200, 55},
      {"a deadline that has come", 10, true, kLastTick, 8, 5, 0},
      {"a deadline due now", 10, true, kLastTick, 8, 10, 0},
      {"ticks already due", 0, true, kLastTick - 3, 0, std::nullopt, 0},
      {"no handler, no deadline: the safety bound", 0, false, kLastTick, 0, std::nullopt, 1000},
      {"no handler: quiet ticks do not matter", 0, false, kLastTick, 8, std::nullopt, 1000},
      {"no handler: the deadline, however far", 0, false, kLastTick, 0, 120001, 120001},
      {"no handler: a near deadline", 0, false, kLastTick, 0, 300, 300},
      {"no handler: a deadline that has come", 50, false, kLastTick, 0, 20, 0},
  };
  for (const Case& c : cases) {
    posix::IdleWait wait{start + c.now_after_start_ms * kMs, c.hook, c.last_tick, c.quiet, std::nullopt};
    if (c.deadline_ms) wait.deadline_ns = start + static_cast<uint64_t>(*c.deadline_ms) * kMs;
    EXPECT_EQ(posix::idle_sleep_ms(wait), c.sleep_ms) << c.what;
  }
}

TEST(TerminalIdle, SleepIsRoundedUpToWholeMilliseconds) {
  const uint64_t now = posix::tick_start_ns(kLastTick);
  posix::IdleWait wait{now, false, kLastTick, 0, now + 400000};  // 0.4 ms away
  EXPECT_EQ(posix::idle_sleep_ms(wait), 1) << "a sleep of 0 would poll again at once";
}

// The deadline the backend keeps for a series of wake_by calls, each given
// in milliseconds from now.
TEST(TerminalIdle, KeepsTheEarliestDeadlineStillToCome) {
  struct Case {
    const char* what;
    std::initializer_list<int32_t> calls;
    std::optional<int32_t> kept;
  };
  const Case cases[] = {
      {"one deadline", {5000}, 5000},
      {"an earlier one replaces it", {5000, 2000}, 2000},
      {"a later one does not", {2000, 5000}, 2000},
      {"a deadline that has come asks for nothing", {-10}, std::nullopt},
      {"nor does one due now", {0}, std::nullopt},
      {"a past one leaves a pending one alone", {3000, -10}, 3000},
      {"nor does one long past", {3000, -2000000000}, 3000},
  };
  for (const Case& c : cases) {
    posix::clock::drop_passed_deadline(posix::clock::now_ns() + 10000 * kMs);  // none pending
    uint32_t base = pc::monotonic_ms();
    for (int32_t offset : c.calls) pc::wake_by(base + static_cast<uint32_t>(offset));
    uint64_t now = posix::clock::now_ns();
    std::optional<uint64_t> deadline = posix::clock::idle_wait(now).deadline_ns;
    ASSERT_EQ(deadline.has_value(), c.kept.has_value()) << c.what;
    if (c.kept) {
      EXPECT_EQ(static_cast<uint32_t>(*deadline / kMs), base + static_cast<uint32_t>(*c.kept)) << c.what;
      EXPECT_EQ(*deadline % kMs, 0u) << c.what;
    }
  }
}

TEST(TerminalIdle, DeadlineIsDroppedOnceItHasCome) {
  uint32_t base = pc::monotonic_ms();
  pc::wake_by(base + 1000);
  uint64_t now = posix::clock::now_ns();
  posix::clock::drop_passed_deadline(now);
  EXPECT_TRUE(posix::clock::idle_wait(now).deadline_ns.has_value()) << "still to come";
  posix::clock::drop_passed_deadline(now + 2000 * kMs);
  EXPECT_FALSE(posix::clock::idle_wait(now).deadline_ns.has_value());
}

int g_calls = 0;
void count_call() { ++g_calls; }

// Ticks the handler declared quiet come late but one call each; the quiet
// count is relative to the last tick run and ends with a new handler.
TEST(TerminalIdle, QuietTicksComeLateOneCallEach) {
  pc::set_tick_hook(count_call);
  posix::clock::run_tick_hooks();
  pc::tick_hook_quiet(40);
  posix::IdleWait wait = posix::clock::idle_wait(posix::clock::now_ns());
  EXPECT_EQ(wait.quiet_ticks, 40);
  std::this_thread::sleep_for(std::chrono::milliseconds(400));  // over 7 ticks
  g_calls = 0;
  posix::clock::run_tick_hooks();
  EXPECT_GE(g_calls, 7) << "not the single call of a long gap";
  EXPECT_LE(posix::clock::idle_wait(posix::clock::now_ns()).quiet_ticks, 40 - g_calls) << "the quiet ticks run down";

  pc::tick_hook_quiet(1000);
  EXPECT_EQ(posix::clock::idle_wait(posix::clock::now_ns()).quiet_ticks, 255) << "at most 255 quiet ticks";
  pc::set_tick_hook(count_call);
  EXPECT_EQ(posix::clock::idle_wait(posix::clock::now_ns()).quiet_ticks, 0) << "a new handler starts with none";
  pc::set_tick_hook(nullptr);
}

}  // namespace
