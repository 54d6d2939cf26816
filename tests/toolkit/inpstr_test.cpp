// INPSTR, the one-line field editor: accepted and refused keys, endings.
#include <vector>

#include "fixture.h"
#include "toolkit/helpers.h"
#include "toolkit/keycodes.h"
#include "toolkit/video.h"

namespace {

using toolkit_test::Machine;
namespace key = tk::key;
namespace scan = tk::scan;

// Plays scheduled keystrokes into the field editors and checks the text, the ending code, the
// screen, the cursor and the beeps. Keys have to be queued before the editor is called, since it
// returns only when an ending key arrives. The INPSTR tests go through run, which supplies row 5
// and stale text; the form field tests set the text themselves and call EditFormField directly.
// Both kinds leave their results in the members of the test class.
constexpr uint8_t kField = 0x1F;

class ToolkitInpstr : public Machine {
 protected:
  // A key every 200 ms from 100 ms on: a character (with scan code 0, but
  // Enter with its key's) or, when the entry is negative, an extended key
  // (see Extended).
  void script(std::vector<int> keys) {
    uint32_t at = 100;
    // Three keys arrive at 100, 300 and 500 ms.
    for (int k : keys) {
      // The sign marks the kind of key: -72 is queued as ASCII 0 with scan code 72.
      if (k < 0)
        headless::key_at(at, 0, static_cast<uint8_t>(-k));
      else
        headless::key_at(at, static_cast<uint8_t>(k), k == key::kEnter ? scan::kEnter : 0);
      at += 200;
    }
  }

  void run(int16_t max_length, int16_t start_col = 10) {
    // The column is passed as a variable, so a test can see whether it comes back unchanged.
    col = start_col;
    // INPSTR must start from an empty field. This old text would show up in the result if it did
    // not.
    text.assign("previous");
    tk::INPSTR(text, 5, col, max_length, kField, ending);
  }

  std::size_t beeps() const {
    std::size_t n = 0;
    // Only tones of 300 hertz count, the pitch of the refusal beep.
    for (const headless::Tone& t : headless::tones()) n += t.hertz == 300 ? 1 : 0;
    return n;
  }

  core::Text text;
  int16_t col = 0;
  int16_t ending = -1;
};

// An extended key in a script: ASCII 0 with the scan code.
constexpr int Extended(uint8_t code) { return -code; }

// An ending of 0 stands for Enter. Esc gives its character code 27, an extended key its scan code.
struct Case {
  const char* name;
  int16_t max_length;
  std::vector<int> keys;
  std::string text;
  int16_t ending;
  std::size_t beeps;
};

TEST_F(ToolkitInpstr, KeysAndEndings) {
  // Endings other than Enter return an empty text. In the Tab entry four keys are refused with a
  // beep each (Tab, 200, 255 and 1) and only z is stored.
  const Case cases[] = {
      {"full field refuses D", 3, {'A', 'B', 'C', 'D', key::kEnter}, "ABC", 0, 1},
      {"Esc drops the text", 10, {'A', 'B', key::kEsc}, "", 27, 0},
      {"Up ends with its scan code", 10, {'A', 'B', Extended(scan::kUp)}, "", 72, 0},
      {"F1 ends with its scan code", 10, {'x', Extended(scan::F(1))}, "", 59, 0},
      {"Backspace on empty beeps", 10, {key::kBackspace, 'A', key::kEnter}, "A", 0, 1},
      {"Backspace drops the last", 10, {'A', 'B', key::kBackspace, 'C', key::kEnter}, "AC", 0, 0},
      {"max length 0 refuses all", 0, {'A', ' ', key::kEnter}, "", 0, 2},
      {"code 127 is accepted", 10, {127, key::kEnter}, "\x7F", 0, 0},
      {"Tab and high codes refused", 10, {key::kTab, 200, 255, 1, 'z', key::kEnter}, "z", 0, 4},
      {"text returned untrimmed", 10, {' ', 'a', ' ', key::kEnter}, " a ", 0, 0},
      {"Enter at once", 10, {key::kEnter}, "", 0, 0},
  };
  for (const Case& c : cases) {
    // The reset also drops the tones of the case before, so the beep count belongs to one case.
    headless::reset();
    script(c.keys);
    run(c.max_length);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(text.view(), c.text);
    EXPECT_EQ(ending, c.ending);
    EXPECT_EQ(beeps(), c.beeps);
    EXPECT_EQ(col, 10) << "the column comes back as it was";
  }
}

TEST_F(ToolkitInpstr, FieldIsBlankedAndTypedCharactersShow) {
  // The x background shows which cells the editor touches: 5 cells from column 10 end at 14, so 9
  // and 15 must keep their x.
  fill_screen('x', 0x07);
  script({'A', 'B', 'C', key::kBackspace, key::kEnter});
  run(5);
  EXPECT_EQ(chars(5, 10, 5), "AB   ");
  for (int c = 10; c <= 14; ++c) EXPECT_EQ(attr(5, c), kField) << c;
  EXPECT_EQ(ch(5, 9), 'x');
  EXPECT_EQ(ch(5, 15), 'x');
  EXPECT_EQ(attr(5, 15), 0x07);
  int row, cur;
  bool visible;
  headless::cursor(row, cur, visible);
  EXPECT_EQ(row, 5);
  // Two characters remain after the Backspace, and 10 + 2 = 12.
  EXPECT_EQ(cur, 12) << "the cursor stays behind the text";
  EXPECT_TRUE(visible);
}

TEST_F(ToolkitInpstr, RefusedKeysLeaveTheScreen) {
  fill_screen('x', 0x07);
  // D is refused because the field is full, Tab and 200 because of their codes.
  script({'A', 'B', 'C', 'D', key::kTab, 200, key::kEnter});
  run(3);
  EXPECT_EQ(chars(5, 9, 5), "xABCx");
  EXPECT_EQ(text.view(), "ABC");
  int row, cur;
  bool visible;
  headless::cursor(row, cur, visible);
  // A full field of 3 puts the cursor at 10 + 3 = 13, one cell past the field.
  EXPECT_EQ(cur, 13);
}

TEST_F(ToolkitInpstr, CodeGoesOnScreenAsTyped) {
  script({127, 'q', key::kEnter});
  run(4);
  EXPECT_EQ(ch(5, 10), 127);
  EXPECT_EQ(ch(5, 11), 'q');
}

TEST_F(ToolkitInpstr, TwoRefusedKeysBeepOneAfterTheOther) {
  // The second Tab comes 1 ms after the first, while a beep of 2 ticks (about 110 ms) is still
  // sounding. Enter at 400 ms leaves room for both beeps.
  headless::key_at(100, key::kTab, scan::kTab);
  headless::key_at(101, key::kTab, scan::kTab);
  headless::key_at(400, key::kEnter, scan::kEnter);
  run(5);
  const std::vector<headless::Tone>& tones = headless::tones();
  ASSERT_EQ(tones.size(), 2u);
  EXPECT_EQ(tones[0].hertz, 300);
  EXPECT_FLOAT_EQ(tones[0].ticks, 2.0f);
  EXPECT_NEAR(tones[1].start_ms - tones[0].start_ms, 2 * 1000 / 18.2065, 1.5) << "the second waits for the first";
}

TEST_F(ToolkitInpstr, FullFieldAtColumn80KeepsTheCursorOnScreen) {
  script({'a', 'b', key::kEnter});
  // The field covers columns 79 and 80. A cursor behind the text would be at 81, so the test asks
  // only that it stays within 80.
  run(2, 79);
  EXPECT_EQ(chars(5, 79, 2), "ab");
  int row, cur;
  bool visible;
  headless::cursor(row, cur, visible);
  EXPECT_EQ(row, 5);
  EXPECT_LE(cur, 80);
  EXPECT_EQ(col, 79);
}

// A form's field starts with the text it edits and keeps the text whichever
// key ends it, so that the form can move to another field and come back.
TEST_F(ToolkitInpstr, FormFieldStartsWithItsTextAndKeepsItOnEveryEnding) {
  struct FormCase {
    const char* name;
    std::vector<int> keys;
    std::string text;
    int16_t ending;
  };
  // Esc and Up keep the text here, where INPSTR empties it, and Tab ends the field instead of
  // being refused. In the last entry ABC takes D and E, and F no longer fits into 5.
  const FormCase cases[] = {
      {"Enter", {'D', key::kEnter}, "ABCD", 0},
      {"Backspace takes from the end", {key::kBackspace, key::kBackspace, 'x', key::kEnter}, "Ax", 0},
      {"Tab moves on", {key::kTab}, "ABC", 9},
      {"Up moves back", {'D', Extended(scan::kUp)}, "ABCD", 72},
      {"Esc keeps the text for the form to drop", {'D', key::kEsc}, "ABCD", 27},
      {"the field is full", {'D', 'E', 'F', key::kEnter}, "ABCDE", 0},
  };
  for (const FormCase& c : cases) {
    headless::reset();
    script(c.keys);
    text.assign("ABC");
    tk::EditFormField(text, 5, 10, 5, kField, ending, 0);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(text.view(), c.text);
    EXPECT_EQ(ending, c.ending);
  }
}

TEST_F(ToolkitInpstr, OneCharacterFormFieldTakesTheCharacterTyped) {
  fill_screen('x', 0x07);
  // The field already holds its one character, yet N and then y replace it without a beep, whereas
  // a longer full field refuses more keys.
  script({'N', 'y', key::kTab});
  text.assign("Y");
  tk::EditFormField(text, 5, 10, 1, kField, ending, 0);
  EXPECT_EQ(text.view(), "y");
  EXPECT_EQ(ending, 9);
  EXPECT_EQ(chars(5, 10, 2), "yx");
  EXPECT_EQ(beeps(), 0u);
}

TEST_F(ToolkitInpstr, MaskedFormFieldShowsItsTextAsStars) {
  fill_screen('x', 0x07);
  script({'D', key::kEnter});
  text.assign("ABC");
  tk::EditFormField(text, 5, 10, 6, kField, ending, '*');
  // Three characters given and one typed make four stars, and the rest of the field is blank. The
  // mask affects the screen only, as the text stays readable.
  EXPECT_EQ(chars(5, 10, 6), "****  ");
  EXPECT_EQ(text.view(), "ABCD");
  int row, cur;
  bool visible;
  headless::cursor(row, cur, visible);
  EXPECT_EQ(cur, 14) << "the cursor stands behind the text";
}

}  // namespace
