// The on-screen clock: its text for a tick count, its cells, its tick handler.
#include "fixture.h"
#include "toolkit/screen.h"

namespace {

using toolkit_test::Machine;
using ToolkitClock = Machine;

// The timer's count at a wall-clock time: 1,573,040 ticks a day.
uint32_t ticks_at(int h, int m, int s) { return static_cast<uint32_t>((h * 3600 + m * 60 + s) * 1573040ull / 86400); }

// Ticks that the clock's divisions read as hours, minutes and seconds exactly.
uint32_t ticks_read_as(int h, int m, int s) { return 2u * (h * 32771u + m * 546u + s * 9u); }

struct TextCase {
  int16_t hours24, seconds;
  uint32_t ticks;
  std::string text;
};

TEST_F(ToolkitClock, TextForTheFourForms) {
  const TextCase cases[] = {
      // 12-hour form without seconds, times 20 seconds into the minute.
      {0, 0, ticks_at(0, 0, 20), "12:00am"},
      {0, 0, ticks_at(9, 5, 20), " 9:05am"},
      {0, 0, ticks_at(12, 0, 20), "12:00pm"},
      {0, 0, ticks_at(13, 5, 20), " 1:05pm"},
      {0, 0, ticks_at(23, 59, 20), "11:59pm"},
      {0, 0, ticks_at(11, 59, 20), "11:59am"},
      // 24-hour form.
      {1, 0, ticks_at(9, 5, 20), " 9:05"},
      {1, 0, ticks_at(0, 30, 20), " 0:30"},
      {1, 0, ticks_at(23, 59, 20), "23:59"},
      {1, 0, ticks_at(13, 5, 20), "13:05"},
      // With seconds, from counts that the divisions read exactly.
      {0, 1, ticks_read_as(13, 5, 30), " 1:05:30pm"},
      {0, 1, ticks_read_as(0, 0, 7), "12:00:07am"},
      {1, 1, ticks_read_as(9, 5, 30), " 9:05:30"},
      {1, 1, ticks_read_as(20, 0, 0), "20:00:00"},
      // The last ticks of a day already read as midnight.
      {0, 0, ticks_at(23, 59, 59), "12:00am"},
      {0, 0, 1573039, "12:00am"},
      {1, 1, 1573039, " 0:00:01"},  // 15 half-ticks past the 24th hour
      {0, 0, ticks_at(23, 59, 57), "11:59pm"},
  };
  for (const TextCase& c : cases) {
    tk::ClockSetup(c.hours24, c.seconds, 9, 1, 71, 0x0E, 1);
    core::Text text;
    tk::ClockText(c.ticks, text);
    EXPECT_EQ(text.view(), c.text) << "ticks " << c.ticks;
  }
}

TEST_F(ToolkitClock, SecondsCarryIntoMinutesAndHours) {
  // The divisions can give 60 seconds or 60 minutes; they carry over.
  tk::ClockSetup(1, 1, 9, 1, 71, 0x0E, 1);
  core::Text text;
  tk::ClockText(2u * (9 * 32771u + 59 * 546u + 545u), text);  // 60 seconds into minute 59
  EXPECT_EQ(text.view(), "10:00:00");
}

// The clock starts at virtual time 0, so its first update comes with the
// tick at 54.9 ms and the one after interval ticks later.
class ToolkitClockOnScreen : public Machine {
 protected:
  void TearDown() override { tk::ClockSwitch(0); }
  // Moves virtual time to ms before (negative) or after the given tick.
  static void advance_near_tick(int tick, int ms) {
    uint32_t target = static_cast<uint32_t>(tick * 1000 / 18.2065 + ms);
    headless::advance(target - headless::now_ms());
  }
};

TEST_F(ToolkitClockOnScreen, ShowsInItsCellsAtTheNextTick) {
  tk::ClockSetup(0, 0, 9, 1, 71, 0x0E, 1);
  headless::set_time_of_day(9, 5, 20);
  tk::ClockSwitch(1);
  EXPECT_EQ(chars(1, 71, 7), "       ") << "nothing before the first tick";
  advance_near_tick(1, 5);
  EXPECT_EQ(chars(1, 71, 7), " 9:05am");
  for (int col = 71; col <= 77; ++col) EXPECT_EQ(attr(1, col), 0x0E);
  EXPECT_EQ(attr(1, 70), 0x07);
  EXPECT_EQ(attr(1, 78), 0x07);
}

TEST_F(ToolkitClockOnScreen, UpdatesEveryIntervalTicks) {
  tk::ClockSetup(1, 1, 9, 1, 71, 0x0E, 1);
  headless::set_time_of_day(10, 0, 0);
  tk::ClockSwitch(1);
  advance_near_tick(1, 5);
  std::string first = chars(1, 71, 8);
  tk::PutText("XXXXXXXX", 1, 71, 0x07, 0, 1);
  advance_near_tick(10, -5);
  EXPECT_EQ(chars(1, 71, 8), "XXXXXXXX");
  advance_near_tick(10, 5);
  EXPECT_NE(chars(1, 71, 8), "XXXXXXXX") << "redrawn at the ninth tick";
  EXPECT_EQ(first.substr(0, 5), "10:00");
}

TEST_F(ToolkitClockOnScreen, RightAlignedClockEndsInColumn79) {
  tk::PutText(std::string(80, '.'), 1, 1, 0x07, 0, 1);
  tk::ClockSetup(0, 0, 9, 0, 0, 0x1E, 1);
  headless::set_time_of_day(13, 5, 20);
  tk::ClockSwitch(1);
  headless::advance(60);
  EXPECT_EQ(chars(1, 73, 7), " 1:05pm");
  EXPECT_EQ(ch(1, 72), '.');
  EXPECT_EQ(ch(1, 80), '.');
}

TEST_F(ToolkitClockOnScreen, ClockNearTheRowEndGoesOnInTheNextRow) {
  // Seven cells from row 1, column 77: four on row 1, three from row 2, column 1.
  tk::ClockSetup(0, 0, 9, 1, 77, 0x1E, 1);
  headless::set_time_of_day(13, 5, 20);
  tk::ClockSwitch(1);
  advance_near_tick(1, 5);
  EXPECT_EQ(chars(1, 77, 4), " 1:0");
  EXPECT_EQ(chars(2, 1, 3), "5pm");
  EXPECT_EQ(attr(2, 3), 0x1E);
  EXPECT_EQ(ch(2, 4), ' ');
  EXPECT_EQ(attr(2, 4), 0x07);

  tk::ClockSwitch(0);
  EXPECT_EQ(chars(1, 77, 4), "    ");
  EXPECT_EQ(chars(2, 1, 3), "   ");
  EXPECT_EQ(attr(2, 1), 0x1E) << "blanks in the clock colour on the next row too";
}

int chained_calls = 0;
void chained() { ++chained_calls; }

TEST_F(ToolkitClockOnScreen, SwitchingTwiceInstallsAndRestoresOnce) {
  chained_calls = 0;
  pc::set_tick_hook(chained);
  tk::ClockSetup(0, 0, 9, 1, 71, 0x0E, 1);
  tk::ClockSwitch(1);
  pc::TickHandler installed = pc::tick_hook();
  EXPECT_NE(installed, &chained);
  tk::ClockSwitch(1);
  EXPECT_EQ(pc::tick_hook(), installed) << "a second switch-on changes nothing";

  headless::advance(1000);
  EXPECT_GE(chained_calls, 17) << "the previous handler runs on every tick";
  EXPECT_LE(chained_calls, 19);

  tk::ClockSwitch(0);
  EXPECT_EQ(pc::tick_hook(), &chained);
  tk::ClockSwitch(0);
  EXPECT_EQ(pc::tick_hook(), &chained) << "a second switch-off changes nothing";
  pc::set_tick_hook(nullptr);
}

TEST_F(ToolkitClockOnScreen, SwitchingOffLeavesBlanksInTheClockColour) {
  tk::ClockSetup(0, 1, 9, 1, 71, 0x0E, 1);
  headless::set_time_of_day(9, 5, 20);
  tk::ClockSwitch(1);
  headless::advance(100);
  EXPECT_NE(chars(1, 71, 10), std::string(10, ' '));
  tk::ClockSwitch(0);
  EXPECT_EQ(chars(1, 71, 10), std::string(10, ' '));
  for (int col = 71; col <= 80; ++col) EXPECT_EQ(attr(1, col), 0x0E) << col;
  headless::advance(1000);
  EXPECT_EQ(chars(1, 71, 10), std::string(10, ' ')) << "no more updates";
}

pc::TickHandler clock_handler = nullptr;
void outer_handler() { clock_handler(); }

// Alone, the clock tells the timer how many ticks show nothing before its
// next drawing; chained with another handler in either order it declares
// nothing, since the other handler may need every tick.
TEST_F(ToolkitClockOnScreen, DeclaresTheTicksBeforeItsNextDrawingQuiet) {
  enum class Chain { Alone, AfterPrevious, UnderOuter };
  struct Case {
    Chain chain;
    int16_t interval;
    int tick;  // the tick just passed
    uint16_t quiet;
  };
  const Case cases[] = {
      {Chain::Alone, 9, 1, 8},  // drawn at the first tick: 8 quiet ticks, drawing again at the ninth after
      {Chain::Alone, 9, 2, 7},
      {Chain::Alone, 9, 9, 0},  // the next tick draws
      {Chain::Alone, 9, 10, 8},
      {Chain::Alone, 3, 4, 2},
      {Chain::Alone, 1, 5, 0},  // draws every tick
      {Chain::Alone, 255, 1, 254},
      {Chain::AfterPrevious, 9, 1, 0},
      {Chain::AfterPrevious, 9, 2, 0},
      {Chain::UnderOuter, 9, 1, 0},
      {Chain::UnderOuter, 9, 2, 0},
  };
  for (const Case& c : cases) {
    headless::reset();
    if (c.chain == Chain::AfterPrevious) pc::set_tick_hook(chained);
    tk::ClockSetup(1, 1, c.interval, 1, 71, 0x0E, 1);
    tk::ClockSwitch(1);
    if (c.chain == Chain::UnderOuter) {
      clock_handler = pc::tick_hook();
      pc::set_tick_hook(outer_handler);
    }
    advance_near_tick(c.tick, 5);
    EXPECT_EQ(headless::quiet_ticks(), c.quiet) << "interval " << c.interval << ", tick " << c.tick;
    tk::ClockSwitch(0);
    pc::set_tick_hook(nullptr);
  }
}

TEST_F(ToolkitClockOnScreen, SetupClampsTheInterval) {
  struct Case {
    int16_t interval;
    int ticks;  // ticks from one update to the next
  };
  const Case cases[] = {{0, 9}, {3, 3}, {300, 255}};
  for (const Case& c : cases) {
    headless::reset();
    tk::ClockSetup(1, 1, c.interval, 1, 71, 0x0E, 1);
    tk::ClockSwitch(1);
    advance_near_tick(1, 5);  // the first update
    tk::PutText("X", 1, 71, 0x07, 0, 1);
    advance_near_tick(1 + c.ticks, -5);
    EXPECT_EQ(ch(1, 71), 'X') << c.interval;
    advance_near_tick(1 + c.ticks, 5);
    EXPECT_NE(ch(1, 71), 'X') << c.interval;
    tk::ClockSwitch(0);
  }
}

}  // namespace
