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
  bool underline = false;
  bool line_drawing = false;  // drawn from the terminal's line-drawing set (tmux marks it with SO and SI)
  bool erased = false;        // a blank after the row's last captured cell: its colours are not in the capture
};

// The row's cells from column 1, filled up to width with blanks: the capture
// leaves out the erased cells that end a row.
std::vector<Shown> cells_of(const std::string& line, std::size_t width = 0);

}  // namespace e2e
