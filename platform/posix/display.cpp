#include "platform/posix/display.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "platform/pc.h"
#include "platform/posix/cell_style.h"
#include "platform/posix/cp437.h"
#include "platform/posix/terminfo.h"
#include "platform/host/write_all.h"

namespace posix::display {
namespace {

constexpr uint8_t kUnwrittenChar = 0x00;
constexpr uint8_t kUnwrittenAttr = 0x07;

std::array<uint8_t, pc::kVideoBytes> unwritten() {
  std::array<uint8_t, pc::kVideoBytes> cells{};
  for (int i = 0; i < pc::kVideoBytes; i += 2) {
    cells[i] = kUnwrittenChar;
    cells[i + 1] = kUnwrittenAttr;
  }
  return cells;
}

std::array<uint8_t, pc::kVideoBytes> g_memory = unwritten();
std::array<uint8_t, pc::kVideoBytes> g_sent = unwritten();

struct Caps {
  std::string sgr0, bold, blink, reverse, underline;
  std::string civis, cnorm, cvvis, clear, el, sc, rc, smam, rmam;
  std::string smacs, rmacs, enacs;
  std::array<std::string, 16> fg;
  std::array<std::string, 8> bg;
  std::array<char, 128> line_drawing{};  // the terminal's byte for each VT100 line-drawing symbol (acsc); 0 when it has none
};

// Which character set the terminal writes in: after a style change it is
// not known, since some terminals leave the set alone when attributes reset.
enum class CharSet : uint8_t { Unknown, Normal, LineDrawing };

struct Cursor {
  int row = 1;
  int col = 1;
  bool visible = true;
  bool block = false;
  bool operator==(const Cursor&) const = default;
};

bool g_begun = false;
int g_fd = -1;
bool g_utf8 = true;
int g_colours = 0;
int g_rows = pc::kRows;
int g_cols = pc::kCols;
int g_top = 1;              // the screen row on the terminal's first row: 2 on a terminal of exactly 24 rows
bool g_small = false;
bool g_everything = false;  // the next show sends every cell
bool g_outside_clear = false;  // the terminal beyond the 80 x 25 screen is blank
Caps g_caps;
CharSet g_char_set = CharSet::Unknown;

Cursor g_cursor;
bool g_cursor_placed = false;  // the program has put the cursor somewhere: the terminal's follows it
Cursor g_cursor_sent;
bool g_cursor_sent_valid = false;

CellStyle g_style;
bool g_style_valid = false;

CellStyle style_of(uint8_t attr) { return g_colours >= 8 ? colour_style(attr, g_colours) : mono_style(attr); }

void add_style(std::string& out, const CellStyle& s) {
  out += g_caps.sgr0;
  g_char_set = CharSet::Unknown;
  if (s.fg >= 0 && s.fg < 16) out += g_caps.fg[s.fg];
  if (s.bg >= 0 && s.bg < 8) out += g_caps.bg[s.bg];
  if (s.bold) out += g_caps.bold;
  if (s.blink) out += g_caps.blink;
  if (s.reverse) out += g_caps.reverse;
  if (s.underline) out += g_caps.underline;
  g_style = s;
  g_style_valid = true;
}

void add_char_set(std::string& out, CharSet set) {
  if (g_char_set == set) return;
  out += set == CharSet::LineDrawing ? g_caps.smacs : g_caps.rmacs;
  g_char_set = set;
}

// Without Unicode: the terminal's own line-drawing set, else plain ASCII.
void add_narrow_glyph(std::string& out, uint8_t code) {
  char symbol = cp437::line_drawing(code);
  char drawn = symbol ? g_caps.line_drawing[static_cast<unsigned char>(symbol)] : 0;
  if (drawn) {
    add_char_set(out, CharSet::LineDrawing);
    out.push_back(drawn);
    return;
  }
  if (!g_caps.rmacs.empty()) add_char_set(out, CharSet::Normal);
  out.push_back(cp437::ascii_fallback(code));
}

void add_cell(std::string& out, uint8_t code, uint8_t attr) {
  CellStyle s = style_of(attr);
  if (!g_style_valid || !(s == g_style)) add_style(out, s);
  if (g_utf8) {
    char bytes[4];
    char32_t glyph = s.invisible ? U' ' : cp437::glyph(code);
    out.append(bytes, static_cast<std::size_t>(cp437::utf8_encode(glyph, bytes)));
  } else {
    add_narrow_glyph(out, s.invisible ? ' ' : code);
  }
}

// The VT100 symbols the terminal can draw: acsc pairs each symbol with the
// byte that draws it once the line-drawing set is on.
void read_line_drawing() {
  g_caps.line_drawing.fill(0);
  if (g_caps.smacs.empty() || g_caps.rmacs.empty()) return;
  std::string pairs = terminfo::text("acsc");
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
    unsigned char symbol = static_cast<unsigned char>(pairs[i]);
    if (symbol < g_caps.line_drawing.size()) g_caps.line_drawing[symbol] = pairs[i + 1];
  }
}

bool changed(int cell) {
  return g_everything || g_memory[cell * 2] != g_sent[cell * 2] || g_memory[cell * 2 + 1] != g_sent[cell * 2 + 1];
}

// The terminal's row (from 0) of a screen row (from 1), kept on the terminal.
int terminal_row(int row) {
  int at = row - g_top;
  return at < 0 ? 0 : at;
}

// The changed cells, row by row, each run of them after one cursor move;
// the rows above the terminal's first are not sent.
bool add_cells(std::string& out) {
  bool drew = false;
  for (int row = g_top - 1; row < pc::kRows; ++row) {
    int col = 0;
    while (col < pc::kCols) {
      int cell = row * pc::kCols + col;
      if (!changed(cell)) {
        ++col;
        continue;
      }
      out += terminfo::format("cup", terminal_row(row + 1), col);
      for (; col < pc::kCols && changed(row * pc::kCols + col); ++col) {
        int at = (row * pc::kCols + col) * 2;
        add_cell(out, g_memory[at], g_memory[at + 1]);
        g_sent[at] = g_memory[at];
        g_sent[at + 1] = g_memory[at + 1];
      }
      drew = true;
    }
  }
  g_everything = false;
  return drew;
}

void add_cursor_shape(std::string& out) {
  if (!g_cursor.visible) {
    out += g_caps.civis;
  } else if (g_cursor.block && !g_caps.cvvis.empty()) {
    out += g_caps.cvvis;
  } else {
    out += g_caps.cnorm;
  }
}

// Blanks everything right of and below the 80 x 25 screen, so that nothing
// a previous program left there stands beside the picture.
void add_outside_clear(std::string& out) {
  out += g_caps.sgr0;
  g_style_valid = false;
  g_char_set = CharSet::Unknown;
  int shown_rows = pc::kRows - g_top + 1;
  for (int row = 0; row < g_rows; ++row) {
    int from = row < shown_rows ? pc::kCols : 0;
    if (from >= g_cols) continue;
    out += terminfo::format("cup", row, from);
    if (g_caps.el.empty()) {
      out.append(static_cast<std::size_t>(g_cols - from), ' ');
    } else {
      out += g_caps.el;
    }
  }
  g_outside_clear = true;
}

// The size notice from the top-left corner, carried on over further rows
// when the terminal is too narrow for it.
void show_notice() {
  std::string text = "Tavlo " + size_notice(g_rows, g_cols);
  std::string out = g_caps.sgr0 + g_caps.clear;
  std::size_t width = g_cols > 0 ? static_cast<std::size_t>(g_cols) : 1;
  for (std::size_t at = 0, row = 0; at < text.size() && row < static_cast<std::size_t>(g_rows); at += width, ++row) {
    out += terminfo::format("cup", static_cast<int>(row), 0);
    out += text.substr(at, width);
  }
  g_style_valid = false;
  g_char_set = CharSet::Unknown;
  g_outside_clear = false;
  send(out);
}

void set_size(int rows, int cols) {
  g_rows = rows;
  g_cols = cols;
  g_small = !fits(rows, cols);
  g_top = rows < pc::kRows ? pc::kRows - rows + 1 : 1;
}

}  // namespace

uint8_t* memory() { return g_memory.data(); }

bool fits(int rows, int cols) { return rows >= kFewestRows && cols >= pc::kCols; }

std::string size_notice(int rows, int cols) {
  char text[96];
  std::snprintf(text, sizeof text, "needs a terminal of at least %d x %d; this one is %d x %d", pc::kCols, kFewestRows, cols,
                rows);
  return text;
}

void begin(int out_fd, bool utf8, int colours, int rows, int cols) {
  g_fd = out_fd;
  g_utf8 = utf8;
  g_colours = colours;
  g_caps.sgr0 = terminfo::text("sgr0");
  g_caps.bold = terminfo::text("bold");
  g_caps.blink = terminfo::text("blink");
  g_caps.reverse = terminfo::text("rev");
  g_caps.underline = terminfo::text("smul");
  g_caps.civis = terminfo::text("civis");
  g_caps.cnorm = terminfo::text("cnorm");
  g_caps.cvvis = terminfo::text("cvvis");
  g_caps.clear = terminfo::text("clear");
  g_caps.el = terminfo::text("el");
  g_caps.sc = terminfo::text("sc");
  g_caps.rc = terminfo::text("rc");
  g_caps.smam = terminfo::text("smam");
  g_caps.rmam = terminfo::text("rmam");
  g_caps.smacs = terminfo::text("smacs");
  g_caps.rmacs = terminfo::text("rmacs");
  g_caps.enacs = terminfo::text("enacs");
  read_line_drawing();
  if (colours >= 8) {
    for (int c = 0; c < 16 && c < colours; ++c) g_caps.fg[c] = terminfo::format("setaf", c);
    for (int c = 0; c < 8; ++c) g_caps.bg[c] = terminfo::format("setab", c);
  }
  set_size(rows, cols);
  g_begun = true;
  if (g_small) show_notice();
}

void show() {
  if (!g_begun || g_small) return;
  std::string cells;
  bool drew = add_cells(cells);
  if (drew && !g_outside_clear) add_outside_clear(cells);
  std::string out;
  if (drew && !g_cursor_placed && !g_caps.sc.empty() && !g_caps.rc.empty()) {
    out = g_caps.sc + cells + g_caps.rc;  // the program has not placed the cursor: it stays where it was
  } else {
    out = cells;
  }
  bool moved = !g_cursor_sent_valid || g_cursor.row != g_cursor_sent.row || g_cursor.col != g_cursor_sent.col;
  if (g_cursor_placed && (drew || moved)) out += terminfo::format("cup", terminal_row(g_cursor.row), g_cursor.col - 1);
  if (!g_cursor_sent_valid || g_cursor.visible != g_cursor_sent.visible || g_cursor.block != g_cursor_sent.block) {
    add_cursor_shape(out);
  }
  g_cursor_sent = g_cursor;
  g_cursor_sent_valid = true;
  if (!out.empty()) send(out);
}

void resize(int rows, int cols) {
  set_size(rows, cols);
  repaint();
}

void repaint() {
  if (!g_begun) return;
  g_style_valid = false;
  g_cursor_sent_valid = false;
  if (g_small) {
    show_notice();
    return;
  }
  send(g_caps.sgr0 + g_caps.clear);
  g_char_set = CharSet::Unknown;
  g_outside_clear = true;
  g_everything = true;
  show();
}

void place_cursor(int row, int col) {
  g_cursor.row = row < 1 ? 1 : row > pc::kRows ? pc::kRows : row;
  g_cursor.col = col < 1 ? 1 : col > pc::kCols ? pc::kCols : col;
  g_cursor_placed = true;
}

void cursor_at(int& row, int& col) {
  row = g_cursor.row;
  col = g_cursor.col;
}

void shape_cursor(bool visible, int first_line, int last_line) {
  g_cursor.visible = visible;
  g_cursor.block = last_line - first_line >= 3;
}

std::string give_back_bytes(bool at_program_cursor) {
  std::string reset = g_caps.sgr0 + g_caps.rmacs + g_caps.cnorm + g_caps.smam;
  // A program that ends normally leaves the cursor where it put it, as on
  // DOS, so what runs next writes there; otherwise just below the picture.
  if (at_program_cursor && g_cursor_placed) {
    return reset + terminfo::format("cup", terminal_row(g_cursor.row), g_cursor.col - 1);
  }
  int row = g_rows > pc::kRows ? pc::kRows : g_rows - 1;  // just below the picture, or the last row
  if (row < 0) row = 0;
  return reset + terminfo::format("cup", row, 0);
}

std::string take_bytes() { return g_caps.rmam + g_caps.enacs; }

int first_row() { return g_top; }

void send(const std::string& bytes) { host_io::write_all(g_fd, bytes.data(), bytes.size()); }

}  // namespace posix::display
