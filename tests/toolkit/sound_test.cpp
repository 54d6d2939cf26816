// Beeps and sweeps, the key wait and the timed wait.
#include <bit>
#include <cstdint>
#include <vector>

#include "fixture.h"
#include "toolkit/input.h"
#include "toolkit/sound.h"
#include "toolkit/keycodes.h"

namespace {

namespace key = tk::key;
namespace scan = tk::scan;

using toolkit_test::Machine;
using ToolkitSound = Machine;

// Judges sounds by the list of tones the headless machine records, and waits by its clock, now_ms,
// which reset puts back to 0. Keys are queued ahead with key_at, so a wait meets them at a known
// moment. The last tests compare the conversion from timer ticks to seconds with float arithmetic.
// A tick lasts about 54.9 ms, which is why the waits below may end up to 55 ms late.
constexpr double kMsPerTick = 1000.0 / 18.2065;

TEST_F(ToolkitSound, ErrorBeep) {
  tk::BEEPERR();
  ASSERT_EQ(headless::tones().size(), 1u);
  EXPECT_EQ(headless::tones()[0].hertz, 300);
  EXPECT_FLOAT_EQ(headless::tones()[0].ticks, 2.0f);
}

TEST_F(ToolkitSound, TwoBeepsQueueOneAfterTheOther) {
  tk::BEEPERR();
  tk::BEEPERR();
  const std::vector<headless::Tone>& tones = headless::tones();
  ASSERT_EQ(tones.size(), 2u);
  // The second beep starts when the first ends, two ticks or about 110 ms later.
  EXPECT_NEAR(tones[1].start_ms - tones[0].start_ms, 2 * kMsPerTick, 1.5);
}

TEST_F(ToolkitSound, SweepsPlaySeventeenTonesEachWay) {
  struct Case {
    void (*play)();
    uint16_t first;
    int step;
  };
  const Case cases[] = {{tk::BLEEP, 400, 50}, {tk::BLOP, 1200, -50}};
  for (const Case& c : cases) {
    // Clears the tones of the sweep before, which would otherwise be counted with these 17.
    headless::reset();
    c.play();
    const std::vector<headless::Tone>& tones = headless::tones();
    ASSERT_EQ(tones.size(), 17u);
    float total = 0;
    for (std::size_t i = 0; i < tones.size(); ++i) {
      uint16_t hertz = static_cast<uint16_t>(c.first + c.step * static_cast<int>(i));
      EXPECT_EQ(tones[i].hertz, hertz) << i;
      // The length grows with the pitch: 0.04 ticks at 400 Hz, 0.12 at 1200 Hz.
      EXPECT_FLOAT_EQ(tones[i].ticks, hertz / 10000.0f) << i;
      total += tones[i].ticks;
    }
    // 17 tones with a mean of 800 Hz add up to 13600 / 10000 = 1.36 ticks.
    EXPECT_NEAR(total, 1.36f, 1e-4);
    EXPECT_EQ(tones.back().hertz, c.step > 0 ? 1200 : 400);
  }
}

TEST_F(ToolkitSound, PauseWaitsForAKeyAndGivesItsText) {
  struct Case {
    uint8_t ascii, scan;
    std::string text;
  };
  // F1 has no character, so its text is a code 0 and then the scan code. The length 2 is needed
  // because the string would otherwise stop at the code 0.
  const Case cases[] = {{0, scan::F(1), std::string("\0\x3B", 2)}, {key::kEnter, scan::kEnter, "\r"}};
  for (const Case& c : cases) {
    headless::reset();
    headless::key_at(7000, c.ascii, c.scan);
    core::Text key("stale");
    tk::PAUSE(key);
    EXPECT_EQ(key.view(), c.text);
    EXPECT_GE(headless::now_ms(), 7000u);
  }
}

TEST_F(ToolkitSound, TimeoutOfNothingReturnsAtOnceLeavingTheKey) {
  // -32768 has no positive counterpart in 16 bits, so it catches a wait that negates its argument.
  for (int16_t seconds : {0, -1, -32768}) {
    headless::reset();
    headless::key_at(0, 'k', scan::LetterKey('k'));
    tk::TIMEOUT(seconds);
    EXPECT_EQ(headless::now_ms(), 0u) << seconds;
    EXPECT_EQ(tk::KEYTEXT().view(), "k") << seconds;
  }
}

TEST_F(ToolkitSound, TimeoutEndsAfterItsSecondsWithinATick) {
  tk::TIMEOUT(3);
  EXPECT_GE(headless::now_ms(), 3000u);
  EXPECT_LE(headless::now_ms(), 3000u + 55u);
}

TEST_F(ToolkitSound, TimeoutEndsOnAKeyAndConsumesIt) {
  headless::key_at(1000, 'q', scan::LetterKey('q'));
  // Due only after the wait is over. It has not arrived when READKEY polls below, so the 0 there
  // means that q was consumed.
  headless::key_at(8000, 'w', scan::LetterKey('w'));
  tk::TIMEOUT(3);
  EXPECT_GE(headless::now_ms(), 1000u);
  EXPECT_LE(headless::now_ms(), 1000u + 55u);
  int16_t ascii, scan;
  tk::READKEY(ascii, scan);
  EXPECT_EQ(ascii, 0) << "the key that ended the wait is gone";
}

TEST_F(ToolkitSound, TimeoutAcrossMidnightEndsOnTime) {
  // Two seconds before midnight, so the time of day starts again from 0 in the middle of the wait.
  headless::set_time_of_day(23, 59, 58);
  tk::TIMEOUT(5);
  EXPECT_GE(headless::now_ms(), 5000u);
  EXPECT_LE(headless::now_ms(), 5000u + 55u);
}

// Reinterprets the stored bits; it does not convert a number.
float AsFloat(tk::Single value) { return std::bit_cast<float>(value.bits); }

TEST_F(ToolkitSound, TimeOfDayInSeconds) {
  struct Case {
    int h, m, s;
  };
  const Case cases[] = {{0, 0, 0}, {8, 0, 0}, {12, 34, 56}, {23, 59, 59}};
  for (const Case& c : cases) {
    headless::set_time_of_day(c.h, c.m, c.s);
    float expected = static_cast<float>(c.h * 3600 + c.m * 60 + c.s);
    // Allows one tick, as the time is only known to the tick, and 0.01 s for rounding.
    EXPECT_NEAR(AsFloat(tk::TimeOfDay()), expected, 1.0 / 18.2065 + 0.01) << c.h << ":" << c.m << ":" << c.s;
  }
}

// Every tick of a day, midnight's count included, and a few beyond: the
// integer conversion gives the bits the hardware's single precision gives.
TEST(ToolkitSeconds, EveryTickOfADayMatchesSinglePrecisionHardware) {
  const float seconds_per_tick = 86400.0f / 1573040.0f;
  const uint32_t last = 1573040 + 1000;
  uint32_t differing = 0;
  uint32_t first_differing = 0;
  for (uint32_t ticks = 0; ticks <= last; ++ticks) {
    const float hardware = static_cast<float>(ticks) * seconds_per_tick;
    // Compares bits, so a difference in the last place counts too.
    if (tk::SecondsOfTicks(ticks).bits != std::bit_cast<uint32_t>(hardware)) {
      // The count is still 0 only at the first difference, so the tick noted is the earliest one.
      if (differing++ == 0) first_differing = ticks;
    }
  }
  EXPECT_EQ(differing, 0u) << "first at tick " << first_differing;
}

TEST(ToolkitSeconds, LandmarksOfTheDay) {
  struct Case {
    uint32_t ticks;
    float seconds;
    float within;
  };
  // The tolerances widen with the value: neighbouring floats are about 0.004 apart near 43200 and
  // 0.008 near 86400.
  const Case cases[] = {
      {0, 0.0f, 0.0f}, {1, 0.0549254f, 1e-7f}, {18, 0.98866f, 1e-5f}, {1573040 / 2, 43200.0f, 0.004f},
      {1573040, 86400.0f, 0.008f},
  };
  for (const Case& c : cases) EXPECT_NEAR(AsFloat(tk::SecondsOfTicks(c.ticks)), c.seconds, c.within) << c.ticks;
}

}  // namespace
