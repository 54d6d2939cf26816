// Scripted keyboard and mouse on the headless machine.
#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "toolkit/keycodes.h"

namespace {

namespace scan = tk::scan;

class PlatformHeadlessInput : public ::testing::Test {
 protected:
  void SetUp() override { headless::reset(); }
};

// Keys are sorted by time, not by the order of the calls, and keys of the same time keep their
// call order: 'b' at 50, then 'a' and 'c' at 100. key_read moves the clock on to the time of the
// key it returns.
TEST_F(PlatformHeadlessInput, KeysArriveInOrderOfTheirTimes) {
  headless::key_at(100, 'a', scan::LetterKey('a'));
  headless::key_at(50, 'b', scan::LetterKey('b'));
  headless::key_at(100, 'c', scan::LetterKey('c'));
  struct Case {
    uint8_t ascii, scan;
    uint32_t ms;
  };
  for (Case c : {Case{'b', 48, 50}, Case{'a', 30, 100}, Case{'c', 46, 100}}) {
    pc::KeyStroke k = pc::key_read();
    EXPECT_EQ(k.ascii, c.ascii);
    EXPECT_EQ(k.scan, c.scan);
    EXPECT_EQ(headless::now_ms(), c.ms);
  }
}

// Two tests in a row must both see the key, and only key_read takes it. The key is due at 0, so
// the clock has no reason to move.
TEST_F(PlatformHeadlessInput, KeyTestLeavesTheKeyWaiting) {
  headless::key_at(0, 0, scan::kUp);
  pc::KeyStroke k{};
  ASSERT_TRUE(pc::key_test(k));
  ASSERT_TRUE(pc::key_test(k));
  EXPECT_EQ(k.ascii, 0);
  EXPECT_EQ(k.scan, 72);
  EXPECT_EQ(headless::now_ms(), 0u);
  EXPECT_EQ(pc::key_read().scan, 72);
  EXPECT_FALSE(pc::key_test(k));
}

// Characters scripted as text carry scan code 0, unlike those given through key_at, and all fall
// due at the same time, so reading four of them leaves the clock at 10.
TEST_F(PlatformHeadlessInput, TextBecomesOneKeystrokePerCharacter) {
  headless::text_at(10, "Ab1\r");
  for (char c : std::string("Ab1\r")) {
    pc::KeyStroke k = pc::key_read();
    EXPECT_EQ(k.ascii, static_cast<uint8_t>(c));
    EXPECT_EQ(k.scan, 0);
  }
  EXPECT_EQ(headless::now_ms(), 10u);
}

// A key without a character comes as a 0 and then, on the next read, its scan code: F1 gives 0 and
// 59. The 'z' at 500 ms is not due, so the fourth read fails at once and the clock stays at 0.
TEST_F(PlatformHeadlessInput, ConsoleReadGivesExtendedKeysInTwoReadsAndNeverWaits) {
  headless::key_at(0, 0, scan::F(1));
  headless::key_at(0, 'a', scan::LetterKey('a'));
  headless::key_at(500, 'z', scan::LetterKey('z'));
  uint8_t ch = 99;
  struct Case {
    bool got;
    uint8_t ch;
  };
  for (Case c : {Case{true, 0}, Case{true, 59}, Case{true, 'a'}, Case{false, 0}}) {
    bool got = pc::console_read(ch);
    EXPECT_EQ(got, c.got);
    // After a failed read the character means nothing, so it is not compared.
    if (got) {
      EXPECT_EQ(ch, c.ch);
    }
  }
  EXPECT_EQ(headless::now_ms(), 0u);
  pc::KeyStroke k;
  EXPECT_FALSE(pc::key_test(k));
  // Unlike console_read, a key_test that finds nothing moves the clock on, so a loop that polls it
  // gets to later events.
  EXPECT_GT(headless::now_ms(), 0u);
}

// Both ways of reading draw on one queue.
TEST_F(PlatformHeadlessInput, KeysTakenByOneReaderAreGoneForTheOther) {
  headless::key_at(0, 'a', scan::LetterKey('a'));
  headless::key_at(0, 'b', scan::LetterKey('b'));
  uint8_t ch;
  ASSERT_TRUE(pc::console_read(ch));
  EXPECT_EQ(ch, 'a');
  EXPECT_EQ(pc::key_read().ascii, 'b');
}

// The pointer is visible at 0 and hidden below it. A show does not raise the counter past 0, but
// hides add up: from 0, two hides and one show give -1, still hidden.
TEST_F(PlatformHeadlessInput, MouseResetHidesAndCountsButtons) {
  EXPECT_EQ(pc::mouse_reset(), 2);
  EXPECT_EQ(headless::mouse_hide_counter(), -1);
  pc::mouse_show();
  EXPECT_EQ(headless::mouse_hide_counter(), 0);
  pc::mouse_show();
  EXPECT_EQ(headless::mouse_hide_counter(), 0);
  pc::mouse_hide();
  pc::mouse_hide();
  pc::mouse_show();
  EXPECT_EQ(headless::mouse_hide_counter(), -1);
  EXPECT_EQ(pc::mouse_reset(), 2);
  EXPECT_EQ(headless::mouse_hide_counter(), -1);

  headless::set_mouse_buttons(3);
  EXPECT_EQ(pc::mouse_reset(), 3);
  headless::set_mouse_buttons(0);
  EXPECT_EQ(pc::mouse_reset(), 0);
}

// A query returns the presses since the last one for that button and sets its count back to 0,
// leaving the other button's alone. The press at 1,000 ms is not counted at 40 ms, only after the
// second advance.
TEST_F(PlatformHeadlessInput, PressesCountPerButtonUntilQueried) {
  pc::mouse_reset();
  headless::left_press_at(10);
  headless::left_press_at(20);
  headless::right_press_at(30);
  headless::left_press_at(1000);
  headless::advance(40);
  EXPECT_EQ(pc::mouse_presses(0), 2);
  EXPECT_EQ(pc::mouse_presses(0), 0);
  EXPECT_EQ(pc::mouse_presses(1), 1);
  EXPECT_EQ(pc::mouse_presses(1), 0);
  headless::advance(1000);
  EXPECT_EQ(pc::mouse_presses(1), 0);
  EXPECT_EQ(pc::mouse_presses(0), 1);
}

// An event due at 0 takes effect without any advance of the clock; the later one waits for its
// time.
TEST_F(PlatformHeadlessInput, PointerMovesWhenItsEventIsDue) {
  int x = -1, y = -1;
  pc::mouse_position(x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  headless::mouse_move_at(0, 632, 192);
  headless::mouse_move_at(100, 8, 16);
  pc::mouse_position(x, y);
  EXPECT_EQ(x, 632);
  EXPECT_EQ(y, 192);
  headless::advance(100);
  pc::mouse_position(x, y);
  EXPECT_EQ(x, 8);
  EXPECT_EQ(y, 16);
}

// An idle key_test goes straight to the next event, even one of the mouse. It still returns false,
// as no key is waiting, but the press at 30 ms can now be queried.
TEST_F(PlatformHeadlessInput, PollsMoveTimeToAMouseEventAndItsPressIsSeen) {
  pc::mouse_reset();
  headless::left_press_at(30);
  pc::KeyStroke k;
  EXPECT_FALSE(pc::key_test(k));
  EXPECT_EQ(headless::now_ms(), 30u);
  EXPECT_EQ(pc::mouse_presses(0), 1);
}

}  // namespace
