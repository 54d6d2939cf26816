// WINDMAN: a framed, titled, shadowed window, drawn at once or grown from its
// centre; RETRACEDELAY paces the growth by the display's line rate. Every
// write and fill is clipped to the screen.
#include "toolkit/windman.h"

#include "platform/pc.h"
#include "toolkit/cells.h"
#include "toolkit/video.h"

namespace tk {

namespace {

constexpr uint8_t kShade = 176;

// The corner and edge characters of one frame line: first, inner, last.
struct LineChars {
  uint8_t first, inner, last;
};

// Top, middle and bottom lines of styles 1 to 5.
constexpr LineChars kFrames[5][3] = {
    {{218, 196, 191}, {179, ' ', 179}, {192, 196, 217}},  // single
    {{201, 205, 187}, {186, ' ', 186}, {200, 205, 188}},  // double
    {{214, 196, 183}, {186, ' ', 186}, {211, 196, 189}},  // double sides, single top and bottom
    {{213, 205, 184}, {179, ' ', 179}, {212, 205, 190}},  // single sides, double top and bottom
    {{220, 220, 220}, {221, ' ', 222}, {223, 223, 223}},  // half blocks
};

enum Line { kTop, kMiddle, kBottom };

// Any style outside 1 to 5 is a blank border.
LineChars frame_line(int16_t style, Line line) {
  if (style < 1 || style > 5) return LineChars{' ', ' ', ' '};
  return kFrames[style - 1][line];
}

// Writes one frame line of width + 2 characters at (row, col).
void write_line(LineChars chars, int row, int col, int width, uint8_t attr) {
  cells::put(row, col, chars.first, attr);
  for (int i = 1; i <= width; ++i) cells::put(row, col + i, chars.inner, attr);
  cells::put(row, col + width + 1, chars.last, attr);
}

// Writes text on one row from col on, without wrapping.
void write_text(std::string_view text, int row, int col, uint8_t attr) {
  for (char ch : text) cells::put(row, col++, static_cast<uint8_t>(ch), attr);
}

void fill(int top, int left, int bottom, int right, uint8_t attr) {
  for (int row = top; row <= bottom; ++row)
    for (int col = left; col <= right; ++col) cells::paint(row, col, attr);
}

struct Window {
  int16_t style;
  uint8_t frame_attr;
  uint8_t title_attr;
  int16_t shadow;
  std::string_view title;
};

void draw(const Window& w, int t, int l, int b, int r) {
  int width = r - l + 1;
  write_line(frame_line(w.style, kTop), t - 1, l - 1, width, w.frame_attr);
  if (!w.title.empty() && width >= 2) {
    std::string_view cut = w.title.substr(0, static_cast<std::size_t>(width - 2));
    cells::put(t - 1, l, '[', w.frame_attr);
    write_text(cut, t - 1, l + 1, w.title_attr);
    cells::put(t - 1, l + 1 + static_cast<int>(cut.size()), ']', w.frame_attr);
  }
  for (int row = t; row <= b; ++row) write_line(frame_line(w.style, kMiddle), row, l - 1, width, w.frame_attr);
  write_line(frame_line(w.style, kBottom), b + 1, l - 1, width, w.frame_attr);

  if (w.shadow > 0) {
    uint8_t attr = static_cast<uint8_t>(w.shadow);
    for (int row = t; row <= b + 1; ++row) write_line(LineChars{kShade, kShade, kShade}, row, l - 3, 0, attr);
    write_line(LineChars{kShade, kShade, kShade}, b + 2, l - 3, r - l + 1, attr);
  } else if (w.shadow == -1 || w.shadow == -2) {
    uint8_t attr = w.shadow == -1 ? 0 : 8;
    fill(t, l - 3, b + 1, l - 2, attr);
    fill(b + 2, l - 3, b + 2, r - 1, attr);
  } else if (w.shadow <= -3) {
    fill(t, r + 2, b + 1, r + 3, 8);
    fill(b + 2, l + 1, b + 2, r + 3, 8);
  }
}

int step_towards(int current, int step, int limit, bool down) {
  int next = down ? current - step : current + step;
  return down ? (next < limit ? limit : next) : (next > limit ? limit : next);
}

}  // namespace

void RETRACEDELAY(int16_t count) {
  if (count > 0) pc::retrace_blocks(count + 1);
}

void WINDMAN(int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t style, int16_t foreground,
             int16_t background, int16_t explode_delay, int16_t shadow, int16_t title_colour, std::string_view title,
             int16_t, int16_t) {
  Window w{style, make_attr(foreground, background), make_attr(title_colour, background), shadow, title};
  int h = bottom - top + 1;
  int wd = right - left + 1;
  // A rectangle without interior has no centre to grow from: it is drawn once.
  if (explode_delay == 0 || h < 1 || wd < 1) {
    draw(w, top, left, bottom, right);
    return;
  }
  int t = top + h / 2, l = left + wd / 2, b = bottom - h / 2, r = right - wd / 2;
  int vstep = 1, hstep = 1;
  if (wd < h) {
    vstep = (h + wd / 2) / wd;
  } else {
    hstep = (wd + h / 2) / h;
  }
  if (vstep < 1) vstep = 1;
  if (hstep < 1) hstep = 1;
  do {
    t = step_towards(t, vstep, top, true);
    l = step_towards(l, hstep, left, true);
    b = step_towards(b, vstep, bottom, false);
    r = step_towards(r, hstep, right, false);
    draw(w, t, l, b, r);
    RETRACEDELAY(explode_delay);
  } while (t != top || l != left || b != bottom || r != right);
}

}  // namespace tk
