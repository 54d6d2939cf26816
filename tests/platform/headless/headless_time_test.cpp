// Virtual time on the headless machine: polls, the time of day, the tick
// hook, tone queueing and the guard against programs that never end.
#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/headless.h"
#include "toolkit/keycodes.h"

namespace {

namespace key = tk::key;
namespace scan = tk::scan;

// The counters are static because the tick hook is a plain function pointer with no fixture object
// to reach; they outlive each test, so SetUp has to empty them.
class PlatformHeadlessTime : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::reset();
    calls = 0;
    seen.clear();
  }
  static void count_tick() {
    ++calls;
    seen.push_back(pc::ticks_since_midnight());
  }
  static inline int calls = 0;
  static inline std::vector<uint32_t> seen;
};

TEST_F(PlatformHeadlessTime, AnEmptyPollMovesTimeOnByOneTick) {
  uint32_t start = pc::ticks_since_midnight();
  pc::KeyStroke key;
  for (int n = 1; n <= 55; ++n) {
    ASSERT_FALSE(pc::key_test(key));
    ASSERT_EQ(pc::ticks_since_midnight() - start, uint32_t(n));
  }
  // 55 ticks at 18.2065 a second: just past 3 seconds.
  EXPECT_GE(headless::now_ms(), 3000u);
  EXPECT_LT(headless::now_ms(), 3055u);
  EXPECT_EQ(pc::monotonic_ms(), headless::now_ms());
}

TEST_F(PlatformHeadlessTime, TimeOfDayCountsTicksFromMidnightAndWraps) {
  struct Case {
    int h, m, s, hundredths;
    uint32_t ticks;
  };
  // The counts are quarters of a day of 1,573,040 ticks: 393,260 at 6:00, 786,520 at noon,
  // 1,179,780 at 18:00.
  for (Case c : {Case{0, 0, 0, 0, 0}, Case{12, 0, 0, 0, 786520}, Case{6, 0, 0, 0, 393260}, Case{18, 0, 0, 0, 1179780}}) {
    headless::set_time_of_day(c.h, c.m, c.s, c.hundredths);
    EXPECT_EQ(pc::ticks_since_midnight(), c.ticks) << c.h;
  }
  // The last hundredth of the day lies less than a tick before midnight. The 1,000 ms that follow
  // cross it, so the count starts again from 0 and reaches about 18.
  headless::set_time_of_day(23, 59, 59, 99);
  EXPECT_GE(pc::ticks_since_midnight(), 1573030u);
  headless::advance(1000);
  EXPECT_LT(pc::ticks_since_midnight(), 20u);
}

TEST_F(PlatformHeadlessTime, TickHookRunsOncePerTickBoundary) {
  pc::set_tick_hook(count_tick);
  EXPECT_EQ(pc::tick_hook(), &count_tick);
  headless::advance(500);
  headless::advance(500);
  EXPECT_EQ(calls, 18);  // boundaries at 54.9 ms x 1 to 18; the 19th is at 1043.6 ms
  // Each advance spans nine boundaries. The count read by the hook goes up by exactly one from
  // call to call, so none is skipped or reported twice.
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i], seen[i - 1] + 1);
  // A retrace block lasts 0.8 ms here. Waiting for blocks also runs the hook, for boundaries 19 to
  // 36, the last at 1,977.3 ms.
  pc::retrace_blocks(1250);  // 1,000 ms more
  EXPECT_EQ(calls, 36);
  EXPECT_EQ(headless::now_ms(), 2000u);
  pc::set_tick_hook(nullptr);
  headless::advance(1000);
  EXPECT_EQ(calls, 36);
}

TEST_F(PlatformHeadlessTime, TickHookRunsWhilePollsWait) {
  pc::set_tick_hook(count_tick);
  headless::key_at(1000, 'k', scan::LetterKey('k'));
  // The read waits up to the key's own millisecond, not on to the next tick boundary at 1,043.6
  // ms.
  EXPECT_EQ(pc::key_read().ascii, 'k');
  EXPECT_EQ(headless::now_ms(), 1000u);
  EXPECT_EQ(calls, 18);
}

TEST_F(PlatformHeadlessTime, HookThatMovesTimeDoesNotRunInsideItself) {
  static int depth = 0, deepest = 0;
  // The initialisers of static locals run once per process, so a repeated run of this test needs
  // the reset.
  depth = deepest = 0;
  pc::set_tick_hook([] {
    ++depth;
    if (depth > deepest) deepest = depth;
    // 100 blocks are 80 ms, more than the 54.9 ms of a tick, so each call of the hook crosses a
    // boundary itself. Without a guard it would enter itself again and again.
    pc::retrace_blocks(100);
    --depth;
  });
  headless::advance(200);
  // Exactly 1 also shows that the hook ran at all.
  EXPECT_EQ(deepest, 1);
}

TEST_F(PlatformHeadlessTime, TonesQueueOneAfterTheOther) {
  headless::advance(5);
  pc::speaker_tone(300, pc::tone_ticks(2));
  pc::speaker_tone(300, pc::tone_ticks(2));
  EXPECT_EQ(headless::now_ms(), 114u);  // returns once the second tone has started
  pc::speaker_tone(440, pc::ToneLength{5000});
  const std::vector<headless::Tone>& t = headless::tones();
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0].hertz, 300);
  EXPECT_EQ(t[0].start_ms, 5u);
  EXPECT_EQ(t[1].start_ms, 114u);  // 2 ticks are 109.85 ms
  // Fractions are carried from tone to tone: 5 + 2 x 109.85 = 224.7, shown as 224. Going on from
  // the rounded 114 would give 223.
  EXPECT_EQ(t[2].start_ms, 224u);
  // A length of 5,000 is half a tick, so ToneLength counts ten-thousandths of a tick.
  EXPECT_FLOAT_EQ(t[2].ticks, 0.5f);
}

TEST_F(PlatformHeadlessTime, ToneAfterTheQueueRanDryStartsAtOnce) {
  pc::speaker_tone(300, pc::tone_ticks(2));
  headless::advance(1000);
  pc::speaker_tone(300, pc::tone_ticks(2));
  EXPECT_EQ(headless::tones()[1].start_ms, 1000u);
  EXPECT_EQ(headless::now_ms(), 1000u);
}

TEST_F(PlatformHeadlessTime, SweepOfSeventeenShortTonesTakesAbout75Ms) {
  // Each length is f ten-thousandths of a tick. The sixteen tones from 400 to 1150 add up to
  // 12,400, or 68.1 ms; the last adds 6.6 ms.
  for (int f = 400; f <= 1200; f += 50) pc::speaker_tone(static_cast<uint16_t>(f), pc::ToneLength{static_cast<uint32_t>(f)});
  ASSERT_EQ(headless::tones().size(), 17u);
  EXPECT_EQ(headless::tones().back().start_ms, 68u);  // 1.24 ticks of tones before the last
  headless::advance(10);
  // The sweep ends at 74.7 ms and the clock stands at 78, so nothing is left to wait for.
  pc::speaker_tone(300, pc::tone_ticks(2));
  EXPECT_EQ(headless::tones().back().start_ms, 78u);
}

// The loop has no exit of its own; only the guard in headless::run can end it.
int poll_for_ever() {
  pc::KeyStroke key;
  for (;;) pc::key_test(key);
}

int console_for_ever() {
  uint8_t ch;
  for (;;) pc::console_read(ch);
}

TEST_F(PlatformHeadlessTime, GuardEndsAProgramThatWaitsADayWithoutInput) {
  EXPECT_EQ(headless::run(poll_for_ever), -1);
  EXPECT_GE(headless::now_ms(), 24u * 3600 * 1000);
  EXPECT_LT(headless::now_ms(), 24u * 3600 * 1000 + 100);
}

TEST_F(PlatformHeadlessTime, GuardEndsAProgramThatPollsWithoutTimeMoving) {
  // console_read does not move the clock, so this key never falls due. The guard cannot go by
  // elapsed time here.
  headless::key_at(5000, 'x', scan::LetterKey('x'));
  EXPECT_EQ(headless::run(console_for_ever), -1);
  EXPECT_EQ(headless::now_ms(), 0u);
}

TEST_F(PlatformHeadlessTime, GuardLetsALongWaitForScriptedInputEnd) {
  // 23 hours stay below the day after which the guard ends a program that waits without input.
  headless::key_at(23u * 3600 * 1000, key::kEnter, scan::kEnter);
  EXPECT_EQ(pc::key_read().ascii, 13);
  EXPECT_EQ(headless::now_ms(), 23u * 3600 * 1000);
}

}  // namespace
