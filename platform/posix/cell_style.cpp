#include "platform/posix/cell_style.h"

namespace posix {
namespace {

constexpr int kLightGrey = 7;

}  // namespace

int ansi_colour(int pc_colour) {
  static constexpr int kOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kOrder[pc_colour & 7] + (pc_colour & 8);
}

CellStyle colour_style(uint8_t attr, int colours) {
  CellStyle s;
  int fg = attr & 0x0F;
  s.bg = ansi_colour((attr >> 4) & 7);
  s.blink = (attr & 0x80) != 0;
  if (fg >= 8 && colours < 16) {
    s.fg = ansi_colour(fg & 7);
    s.bold = true;
  } else {
    s.fg = ansi_colour(fg);
  }
  return s;
}

// A monochrome adapter shows black on light grey in reverse video; any
// colour on light grey does so here too, so that a bar of the colour scheme
// (red on light grey) stands out as its monochrome twin does. Every other
// background shows as black.
CellStyle mono_style(uint8_t attr) {
  CellStyle s;
  s.fg = -1;
  s.bg = -1;
  s.blink = (attr & 0x80) != 0;
  s.bold = (attr & 0x08) != 0;
  int fg = attr & 0x07;
  int bg = (attr >> 4) & 0x07;
  if (bg == kLightGrey) {
    s.reverse = true;
  } else if (fg == 0 && bg == 0) {
    s.invisible = true;
  } else if (fg == 1 && bg == 0) {
    s.underline = true;
  }
  return s;
}

}  // namespace posix
