// The help box and the idle screen saver over the menu screen.
#include <string>

#include "scenario.h"

namespace shell_test {
namespace {

// Plays scripted keys and clicks to the shell and checks what the help box and the idle saver do
// to the menu screen. Each test first lays out its whole script on the fixture's clock, calls Run
// once, and only then reads the snapshots, tones and files the run left behind. SetUp gives the
// top menu two entries, so slot 2 at row 11 can carry the highlight and a leaked key or click
// would start a program and leave the batch file.
class ShellOverlay : public ShellScenario {
 protected:
  void SetUp() override {
    ShellScenario::SetUp();
    WriteMenu("MAIN.MNU", Menu({{'A', "Word Processing", "WP", "F:\\APPS\\WP", "Letters"},
                                {'B', "Spreadsheet", "CALC", "G:\\", "Figures"}}));
  }
};

// Where the saver box stands on a blanked screen: its top-left corner, or
// (0, 0) when the screen does not hold exactly one box and blanks elsewhere.
std::pair<int, int> SaverBox(const Screen& s) {
  // The first 0xDA in reading order is taken as the corner. The box then covers 7 rows by 21
  // columns, so a corner at (18, 59) reaches down to row 24 and right to column 79.
  int top = 0, left = 0;
  for (int row = 1; row <= 25 && !top; ++row)
    for (int col = 1; col <= 80; ++col)
      if (s.ch(row, col) == 0xDA) {
        top = row;
        left = col;
        break;
      }
  if (!top) return {0, 0};
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col) {
      bool inside = row >= top && row <= top + 6 && col >= left && col <= left + 20;
      if (!inside && (s.ch(row, col) != ' ' || s.attr(row, col) != 0x07)) return {0, 0};
    }
  if (s.ch(top + 6, left + 20) != 0xD9) return {0, 0};
  if (s.text(top + 1, left + 2, 17) != "Screen blanked to") return {0, 0};
  if (s.ch(top + 3, left + 4) != 4) return {0, 0};
  return {top, left};
}

TEST_F(ShellOverlay, SaverAfter120SecondsJumpsAndRestores) {
  Key(0, scan::kDown);
  uint32_t last_input = now();
  // Setting t_ moves the script on without scheduling any input, which would restart the idle
  // time. The snapshot falls 119.5 seconds after the Down key.
  t_ = last_input + 119500;
  int before = Snap(0);
  std::vector<int> jumps;
  t_ = last_input + 121000;
  // Snapshots 5100 ms apart lie a little more than one 5-second jump apart, so each can show a new
  // place.
  for (int i = 0; i < 8; ++i) jumps.push_back(Snap(i ? 5100 : 0));
  Key('a');  // ends the saver; taken and not acted on
  int back = Snap();
  uint32_t end = now();
  // Counted from the snapshot, which itself came 150 ms after the key: not_yet is taken 119.15
  // seconds after that key and again 121.65 seconds after it.
  t_ = end + 119000;
  int not_yet = Snap(0);
  t_ = end + 121500;
  int again = Snap(0);
  Key(' ');
  Key(0, scan::Alt('X'));
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Shot(before).attr(11, 9), kHighlight) << "no saver before 120 seconds";
  std::pair<int, int> previous{0, 0};
  int moved = 0;
  for (int shot : jumps) {
    auto [top, left] = SaverBox(Shot(shot));
    // SaverBox gives 0 for a screen without a proper box, so this stops the test there.
    ASSERT_GE(top, 1);
    EXPECT_LE(top, 18);
    EXPECT_GE(left, 1);
    EXPECT_LE(left, 59);
    // The first shot has nothing to compare with, as previous.first is still 0. Eight shots
    // therefore give seven comparisons.
    if (previous.first && std::make_pair(top, left) != previous) ++moved;
    previous = {top, left};
  }
  EXPECT_GE(moved, 4) << "the box jumps every 5 seconds";
  EXPECT_TRUE(Shot(before).same_except_clock(Shot(back)));
  EXPECT_FALSE(Exists("C:\\TEMP\\$$MENU$$.BAT")) << "the key that ended the saver does nothing";
  EXPECT_EQ(Shot(not_yet).attr(11, 9), kHighlight) << "the next saver needs another 120 seconds";
  EXPECT_NE(SaverBox(Shot(again)).first, 0);
}

TEST_F(ShellOverlay, SaverIgnoresTheMouse) {
  uint32_t start = Wait(121000);
  // Without the saver these two clicks would be a double click on slot 1 and start entry A.
  Click(10, 9);
  Click(10, 9);
  headless::right_press_at(Wait(200));
  int during = Snap(500);
  Key('x');
  int back = Snap();
  Key(0, scan::Alt('X'));
  EXPECT_EQ(Run(), 0);
  EXPECT_NE(SaverBox(Shot(during)).first, 0) << start;
  EXPECT_EQ(Shot(back).attr(10, 9), kHighlight);
  EXPECT_FALSE(Exists("C:\\TEMP\\$$MENU$$.BAT")) << "clicks on the blanked screen do not act";
}

TEST_F(ShellOverlay, AnyInputRestartsTheIdleTime) {
  Wait(100000);
  Key('1');  // ignored, but input
  // The snapshot comes 200 seconds into the wait but 100 after the '1', so the saver would show if
  // that key had not counted.
  Wait(100000);
  int shot = Snap(0);
  Key(0, scan::Alt('X'));
  Run();
  EXPECT_EQ(Shot(shot).attr(10, 9), kHighlight) << "no saver 100 seconds after the last key";
}

TEST_F(ShellOverlay, HelpBoxBetweenTheSweeps) {
  Key(0, scan::kDown);
  int before = Snap();
  uint32_t open = Key(0, scan::Alt('H'));
  int help = Snap(300);
  // In the menu a 'q' would move the highlight to slot 17, so finding it still on slot 2 shows
  // that the box took the key.
  uint32_t close = Key('q');
  int after = Snap();
  Key(0, scan::Alt('X'));
  EXPECT_EQ(Run(), 0);
  const Screen& s = Shot(help);
  EXPECT_EQ(s.ch(4, 18), 0xDA);
  EXPECT_EQ(s.ch(24, 64), 0xD9);
  EXPECT_EQ(s.text(5, 31, 22), "Movement and Selection");
  EXPECT_EQ(s.attr(5, 31), 0x03);
  EXPECT_EQ(s.text(23, 20, 8), "program.");
  EXPECT_EQ(s.attr(23, 20), 0x0E);
  const std::string_view press = kPressAnyKey;
  EXPECT_EQ(s.text(25, Centred(press.size()), press.size()), press);
  EXPECT_EQ(s.attr(25, Centred(press.size())), kItem);
  EXPECT_TRUE(Shot(before).same_except_clock(Shot(after)));
  EXPECT_EQ(Shot(after).attr(11, 9), kHighlight);
  std::vector<uint16_t> rising, falling;
  // Tones are told apart by start time: from Alt-H up to the closing key they belong to the
  // opening sweep, later ones to the closing sweep.
  for (const headless::Tone& t : headless::tones()) {
    if (t.start_ms >= open && t.start_ms < close) rising.push_back(t.hertz);
    if (t.start_ms >= close) falling.push_back(t.hertz);
  }
  std::vector<uint16_t> up;
  // 400 to 1200 Hz in steps of 50 makes 17 tones; the closing sweep is the same list backwards.
  for (uint16_t f = 400; f <= 1200; f += 50) up.push_back(f);
  EXPECT_EQ(rising, up);
  EXPECT_EQ(falling, std::vector<uint16_t>(up.rbegin(), up.rend()));
  EXPECT_FALSE(Exists("C:\\TEMP\\$$MENU$$.BAT")) << "the closing key does nothing in the menu";
}

TEST_F(ShellOverlay, HelpByDoubleClickOnItsLabelAndMouseDoesNotCloseIt) {
  Click(25, 55);
  Click(25, 59);
  // This click lands on slot 1 while the box is open and must not close it.
  Click(10, 9, 500);
  int open = Snap(300);
  Key(' ');
  int closed = Snap();
  Key(0, scan::Alt('X'));
  Run();
  EXPECT_EQ(Shot(open).text(14, 38, 7), "Exiting");
  EXPECT_EQ(Shot(open).ch(24, 20), 0xC4);
  EXPECT_EQ(Shot(closed).ch(24, 20), 0xB0) << "the shade row of the menu screen is back";
}

}  // namespace
}  // namespace shell_test
