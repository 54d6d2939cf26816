// Every cell of a changing picture on the terminal as a PC display shows it:
// each frame of the frames probe, captured from tmux with its colours, cell
// by cell against the frame's video memory, on terminal types with and
// without colour, Unicode, erasing in the background colour and repeats;
// and in the reader mode, with shades and frame lines as blanks.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/terminal/frames.h"
#include "tests/support/sgr_row.h"
#include "tests/support/tmux_pane.h"

namespace {

using e2e::Shown;
namespace frames = e2e::frames;

enum class Colours { Sixteen, Eight, None };

struct TerminalCase {
  const char* name;
  const char* term;
  bool utf8;
  Colours colours;
  bool reader = false;  // TAVREADER set
};

// xterm-256color erases in the background colour and repeats characters;
// screen-256color does neither; vt100 has no colour and no Unicode here;
// linux has eight colours and erases in the background colour.
const TerminalCase kTerminals[] = {
    {"Xterm", "xterm-256color", true, Colours::Sixteen},
    {"XtermWithoutUnicode", "xterm-256color", false, Colours::Sixteen},
    {"Screen", "screen-256color", true, Colours::Sixteen},
    {"Vt100", "vt100", false, Colours::None},
    {"Linux", "linux", true, Colours::Eight},
    {"XtermReader", "xterm-256color", true, Colours::Sixteen, true},
    {"Vt100Reader", "vt100", false, Colours::None, true},
};

// The glyph of each shade and frame code the frames hold; the VT100
// line-drawing symbol stands in for it without Unicode.
struct Glyph {
  const char* unicode;
  const char* line_drawing;
};
const std::map<uint8_t, Glyph> kGlyphs = {
    {0xB0, {"░", "a"}}, {0xC9, {"╔", "l"}}, {0xBB, {"╗", "k"}}, {0xC8, {"╚", "m"}}, {0xBC, {"╝", "j"}},
    {0xCD, {"═", "q"}}, {0xBA, {"║", "x"}}, {0xC4, {"─", "q"}},
};

// The ANSI number of a PC colour: blue and red, cyan and brown change places.
int ansi(int pc) {
  const int order[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return order[pc & 7] + (pc & 8);
}

Shown expected_cell(const frames::Cell& cell, const TerminalCase& t) {
  Shown s;
  auto glyph = kGlyphs.find(cell.code);
  if (glyph == kGlyphs.end()) {
    s.glyph = std::string(1, static_cast<char>(cell.code));
  } else if (t.reader) {
    s.glyph = " ";
  } else {
    s.glyph = t.utf8 ? glyph->second.unicode : glyph->second.line_drawing;
    s.line_drawing = !t.utf8;
  }
  const int fg = cell.attr & 0x0F;
  const int bg = (cell.attr >> 4) & 0x07;
  switch (t.colours) {
    case Colours::Sixteen:
      s.fg = ansi(fg);
      s.bg = ansi(bg);
      break;
    case Colours::Eight:
      s.fg = ansi(fg & 7);
      s.bg = ansi(bg);
      s.bold = fg >= 8;
      break;
    case Colours::None:
      // As a monochrome display: on light grey in reverse video, blue on
      // black underlined, bright in bold.
      s.reverse = bg == 7;
      s.underline = bg == 0 && fg == 1;
      s.bold = fg >= 8;
      break;
  }
  return s;
}

// What a blank shows: the colour of its background (the foreground's in
// reverse video) and an underline; its other attributes cannot be seen.
struct BlankLook {
  int colour;
  bool underline;
  bool operator==(const BlankLook&) const = default;
};
BlankLook look_of_blank(const Shown& s) { return {s.reverse ? s.fg : s.bg, s.underline}; }

std::string describe(const Shown& s) {
  return "'" + s.glyph + "' fg " + std::to_string(s.fg) + " bg " + std::to_string(s.bg) + (s.bold ? " bold" : "") +
         (s.reverse ? " reverse" : "") + (s.underline ? " underline" : "") + (s.line_drawing ? " line-drawing" : "");
}

// A blank erased at the end of a row (the capture holds no colours for it)
// passes on its glyph alone.
bool looks_the_same(const Shown& shown, const Shown& expected) {
  if (shown.glyph != expected.glyph) return false;
  if (shown.erased) return true;
  if (expected.glyph == " ") return look_of_blank(shown) == look_of_blank(expected);
  return shown.fg == expected.fg && shown.bg == expected.bg && shown.bold == expected.bold &&
         shown.reverse == expected.reverse && shown.underline == expected.underline &&
         shown.line_drawing == expected.line_drawing;
}

std::string plain_rows(const frames::Screen& screen, const TerminalCase& t) {
  std::string text;
  for (int row = 0; row < frames::kRows; ++row) {
    std::string line;
    for (int col = 0; col < frames::kCols; ++col) line += expected_cell(screen[row * frames::kCols + col], t).glyph;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    text += line + "\n";
  }
  return text;
}

// The pane's text without the line-drawing shifts, rows without their
// trailing blanks, as plain_rows gives it.
std::string shown_rows(const std::string& screen) {
  std::string text;
  std::string line;
  for (char c : screen) {
    if (c == '\x0e' || c == '\x0f') continue;
    if (c == '\n') {
      while (!line.empty() && line.back() == ' ') line.pop_back();
      text += line + "\n";
      line.clear();
    } else {
      line.push_back(c);
    }
  }
  return text;
}

class FramesOnTerminal : public ::testing::TestWithParam<TerminalCase> {
 protected:
  e2e::TmuxPane pane_{std::string("frames-") + GetParam().name};
};

TEST_P(FramesOnTerminal, EveryCellOfEveryFrameShowsAsInVideoMemory) {
  const TerminalCase& t = GetParam();
  const std::string locale = t.utf8 ? "" : "env LANG=C LC_ALL=C ";
  const std::string reader = t.reader ? "env TAVREADER=1 " : "";
  ASSERT_TRUE(pane_.start(locale + reader + "timeout --foreground 60 " + e2e::build_bin("terminal_frames_probe") +
                          "; echo ended $?; sleep 30", t.term));
  for (int number = 1; number <= frames::kCount; ++number) {
    SCOPED_TRACE(frames::marker(number));
    const frames::Screen screen = frames::frame(number);
    const std::string expected_text = plain_rows(screen, t);
    // The whole frame has arrived once the pane's text is the frame's.
    ASSERT_TRUE(pane_.wait_until([&](const std::string& s) { return shown_rows(s) == expected_text; }))
        << "expected\n" << expected_text << "shown\n" << pane_.screen();
    int wrong = 0;
    for (int row = 1; row <= frames::kRows; ++row) {
      std::vector<Shown> cells = e2e::cells_of(pane_.row_with_escapes(row), frames::kCols);
      for (int col = 1; col <= frames::kCols; ++col) {
        const Shown expected = expected_cell(screen[(row - 1) * frames::kCols + col - 1], t);
        const Shown& shown = cells[static_cast<std::size_t>(col - 1)];
        if (looks_the_same(shown, expected)) continue;
        if (++wrong <= 10) {
          ADD_FAILURE() << "row " << row << " column " << col << ": shown " << describe(shown) << ", expected "
                        << describe(expected);
        }
      }
    }
    EXPECT_EQ(wrong, 0) << "cells that differ";
    pane_.keys({"Enter"});
  }
  EXPECT_TRUE(pane_.wait_for("ended 0")) << pane_.screen();
}

INSTANTIATE_TEST_SUITE_P(Types, FramesOnTerminal, ::testing::ValuesIn(kTerminals),
                         [](const ::testing::TestParamInfo<TerminalCase>& info) { return std::string(info.param.name); });

}  // namespace
