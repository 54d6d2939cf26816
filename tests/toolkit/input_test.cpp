// Key codes, key texts, the flush, CHECKKEY and the mouse services.
#include "fixture.h"
#include "toolkit/input.h"
#include "toolkit/keycodes.h"

namespace {

using toolkit_test::Machine;
using ToolkitInput = Machine;
namespace key = tk::key;
namespace scan = tk::scan;

// Queues keystrokes and mouse events on the headless machine and checks the calls that poll for
// them. The key readers do not wait: with nothing due they return an empty text or two zeros. They
// draw on one buffer, so a key taken by one is gone for the other. Mouse presses are counted until
// a call reads them, which sets the count back to 0. One table of keys serves the tests of both
// readers.
struct KeyCase {
  const char* name;
  uint8_t ascii, scan;
  std::string text;
};

// An extended key becomes two characters, a zero and the scan code; another key gives its
// character alone. The two-character strings state their length because they begin with a zero
// byte.
const KeyCase kKeys[] = {
    {"F1", 0, scan::F(1), std::string("\0\x3B", 2)},
    {"a", 'a', scan::LetterKey('a'), "a"},
    {"Up", 0, scan::kUp, std::string("\0\x48", 2)},
    {"Alt-X", 0, scan::Alt('X'), std::string("\0\x2D", 2)},
    {"Enter", key::kEnter, scan::kEnter, "\r"},
    {"high character", 200, 0, "\xC8"},
};

TEST_F(ToolkitInput, KeyTextGivesOneOrTwoCharacters) {
  for (const KeyCase& k : kKeys) {
    headless::reset();
    headless::key_at(0, k.ascii, k.scan);
    EXPECT_EQ(tk::KEYTEXT().view(), k.text) << k.name;
    EXPECT_TRUE(tk::KEYTEXT().empty()) << k.name << ": taken from the buffer";
  }
}

TEST_F(ToolkitInput, ReadKeyGivesBothCodes) {
  for (const KeyCase& k : kKeys) {
    headless::reset();
    headless::key_at(0, k.ascii, k.scan);
    // Starting at -1 shows that READKEY writes both values, even when there is no key and both
    // become 0.
    int16_t ascii = -1, scan = -1;
    tk::READKEY(ascii, scan);
    EXPECT_EQ(ascii, k.ascii) << k.name;
    EXPECT_EQ(scan, k.scan) << k.name;
    tk::READKEY(ascii, scan);
    EXPECT_EQ(ascii, 0) << k.name;
    EXPECT_EQ(scan, 0) << k.name;
  }
}

TEST_F(ToolkitInput, BothReadersShareOneBuffer) {
  headless::text_at(0, "xy");
  int16_t ascii, scan;
  tk::READKEY(ascii, scan);
  EXPECT_EQ(ascii, 'x');
  EXPECT_EQ(tk::KEYTEXT().view(), "y");
}

TEST_F(ToolkitInput, StrokeWithBothCodesZeroReadsAsNone) {
  // This stroke looks the same as an empty buffer to the caller, but it still uses up one read.
  headless::key_at(0, 0, 0);
  headless::key_at(0, 'k', scan::LetterKey('k'));
  EXPECT_TRUE(tk::KEYTEXT().empty());
  EXPECT_EQ(tk::KEYTEXT().view(), "k") << "the empty stroke was taken";
}

TEST_F(ToolkitInput, FlushDropsEveryWaitingKey) {
  // The waiting keys are a mix of plain characters, an extended key and Enter, so the flush must
  // not stop at a change of kind.
  headless::text_at(0, "abc");
  headless::key_at(0, 0, scan::F(1));
  headless::key_at(0, key::kEnter, scan::kEnter);
  tk::KEYFLUSH();
  int16_t ascii = -1, scan = -1;
  tk::READKEY(ascii, scan);
  EXPECT_EQ(ascii, 0);
  EXPECT_EQ(scan, 0);
  EXPECT_TRUE(tk::KEYTEXT().empty());
  // The key is due 10 ms ahead, so the loop below polls until the clock gets there and gives up at
  // 1000 ms. The name before :: still finds the namespace, although a local variable is also
  // called scan.
  headless::key_at(headless::now_ms() + 10, 'n', scan::LetterKey('n'));
  core::Text key;
  while (key.empty() && headless::now_ms() < 1000) key = tk::KEYTEXT();
  EXPECT_EQ(key.view(), "n") << "a new key after the flush is read";
}

TEST_F(ToolkitInput, CheckKeyWithoutMouseLeavesPressesUntouched) {
  headless::left_press_at(0);
  // A first argument of 0 means no mouse: 77 and -5 must survive, so the counts are not even set
  // to 0.
  int16_t ascii = -1, scan = -1, left = 77, right = -5;
  tk::CHECKKEY(0, ascii, scan, left, right);
  EXPECT_EQ(ascii, 0);
  EXPECT_EQ(scan, 0);
  EXPECT_EQ(left, 77);
  EXPECT_EQ(right, -5);
}

TEST_F(ToolkitInput, CheckKeyCountsPressesPerPoll) {
  headless::left_press_at(0);
  headless::left_press_at(0);
  headless::key_at(0, 0, scan::kDown);
  int16_t ascii, scan, left = -1, right = -1;
  // One poll delivers the key and both presses together, and the next poll finds the left count
  // back at 0.
  tk::CHECKKEY(-1, ascii, scan, left, right);
  EXPECT_EQ(ascii, 0);
  EXPECT_EQ(scan, 80);
  EXPECT_EQ(left, 2);
  EXPECT_EQ(right, 0);
  tk::CHECKKEY(-1, ascii, scan, left, right);
  EXPECT_EQ(left, 0);

  // The clock may have moved on by now, so the press is placed at the current time to be due at
  // the next poll.
  headless::right_press_at(headless::now_ms());
  tk::CHECKKEY(-1, ascii, scan, left, right);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(right, 1);
}

TEST_F(ToolkitInput, MouseInitReportsButtonsOrNone) {
  struct Case {
    int buttons;
    int16_t result;
  };
  const Case cases[] = {{2, 2}, {3, 3}, {0, 0}};
  for (const Case& c : cases) {
    headless::reset();
    // The button count must be set after the reset and before MOUSEINIT asks for it; 0 stands for
    // no mouse.
    headless::set_mouse_buttons(c.buttons);
    int16_t buttons = -1;
    tk::MOUSEINIT(buttons);
    EXPECT_EQ(buttons, c.result);
  }
}

TEST_F(ToolkitInput, HidingNests) {
  int16_t buttons;
  tk::MOUSEINIT(buttons);
  // The pointer shows at 0 and is hidden below it. From 0, two hides give -2, one show -1, and
  // only the second show returns to 0.
  EXPECT_LT(headless::mouse_hide_counter(), 0) << "the reset leaves the pointer hidden";
  tk::MOUSESHOW();
  EXPECT_EQ(headless::mouse_hide_counter(), 0);
  tk::MOUSEHIDE();
  tk::MOUSEHIDE();
  tk::MOUSESHOW();
  EXPECT_LT(headless::mouse_hide_counter(), 0) << "two hides and one show stay hidden";
  tk::MOUSESHOW();
  EXPECT_EQ(headless::mouse_hide_counter(), 0);
}

TEST_F(ToolkitInput, PositionAndPressesFromTheDriver) {
  headless::mouse_move_at(0, 639, 199);
  headless::right_press_at(0);
  int16_t x = -1, y = -1, left = -1, right = -1;
  tk::KEYTEXT();  // lets the scripted events arrive
  tk::MOUSEPOS(x, y);
  // The position comes back in the driver's own units, not as a screen column and row.
  EXPECT_EQ(x, 639);
  EXPECT_EQ(y, 199);
  tk::MOUSEPRESS(left, right);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(right, 1);
  tk::MOUSEPRESS(left, right);
  EXPECT_EQ(right, 0);
}

}  // namespace
