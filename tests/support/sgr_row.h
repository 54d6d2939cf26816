// Reads one row of `tmux capture-pane -e -p`: each cell's character with the
// colours and attributes that the SGR codes before it put in force.
#pragma once

#include <string>
#include <vector>

namespace e2e {

struct Shown {
  std::string glyph;  // UTF-8, or the VT100 symbol of a line-drawing cell
  int fg = -1;        // ANSI colour number, -1 the terminal's default
  int bg = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool line_drawing = false;  // drawn from the terminal's line-drawing set (tmux marks it with SO and SI)
};

std::vector<Shown> cells_of(const std::string& line);  // the row's cells from column 1

}  // namespace e2e
