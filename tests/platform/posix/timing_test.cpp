// The backend's time services without a terminal: tone queue, retrace wait,
// ticks since midnight from the local clock, and the tick hook's catch-up.
// Only lower bounds are checked, so a slow machine cannot fail them.
#include <chrono>
#include <ctime>
#include <thread>

#include <gtest/gtest.h>

#include "platform/pc.h"
#include "platform/posix/clock.h"

namespace {

int g_calls = 0;
void count_call() { ++g_calls; }

TEST(TerminalTime, ErrorBeepsQueueOneAfterTheOther) {
  uint32_t start = pc::monotonic_ms();
  pc::speaker_tone(300, pc::tone_ticks(2));  // returns at once: the tone sounds on
  EXPECT_LT(pc::monotonic_ms() - start, 100u);
  pc::speaker_tone(300, pc::tone_ticks(2));  // waits for the first tone's 2 ticks
  EXPECT_GE(pc::monotonic_ms() - start, 109u);
  pc::speaker_tone(400, pc::ToneLength{400});
  EXPECT_GE(pc::monotonic_ms() - start, 219u) << "the second beep's length counts before the next tone";
}

TEST(TerminalTime, SweepOfShortTonesKeepsItsNominalLength) {
  pc::speaker_tone(1000, pc::ToneLength{0});  // the queue is empty after this
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  uint32_t start = pc::monotonic_ms();
  for (int f = 400; f <= 1200; f += 50) pc::speaker_tone(static_cast<uint16_t>(f), pc::ToneLength{static_cast<uint32_t>(f)});
  pc::speaker_tone(100, pc::ToneLength{0});  // waits for the last sweep tone
  EXPECT_GE(pc::monotonic_ms() - start, 74u);  // 1.36 ticks
}

TEST(TerminalTime, RetraceBlocksWaitAboutEightTenthsOfAMillisecondEach) {
  uint32_t start = pc::monotonic_ms();
  pc::retrace_blocks(50);
  EXPECT_GE(pc::monotonic_ms() - start, 39u);
}

TEST(TerminalTime, TicksSinceMidnightFollowTheLocalClock) {
  time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  double expected = (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) * 18.2065;
  double ticks = pc::ticks_since_midnight();
  if (local.tm_hour == 23 && local.tm_min == 59) GTEST_SKIP() << "too close to midnight";
  EXPECT_GE(ticks, expected - 1);
  EXPECT_LE(ticks, expected + 40);  // within two seconds
}

TEST(TerminalTime, TickHookRunsOnceAfterALongGap) {
  pc::set_tick_hook(count_call);
  posix::clock::run_tick_hooks();
  std::this_thread::sleep_for(std::chrono::milliseconds(600));  // about 11 ticks
  g_calls = 0;
  posix::clock::run_tick_hooks();
  EXPECT_EQ(g_calls, 1);
  pc::set_tick_hook(nullptr);
  EXPECT_EQ(pc::tick_hook(), nullptr);
}

}  // namespace
