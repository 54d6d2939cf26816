#include "platform/posix/display.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "platform/pc.h"
#include "platform/posix/cell_style.h"
#include "platform/posix/cp437.h"
#include "platform/posix/sgr.h"
#include "platform/posix/terminfo.h"
#include "platform/host/write_all.h"

namespace posix::display {
namespace {

constexpr uint8_t kUnwrittenChar = 0x00;
constexpr uint8_t kUnwrittenAttr = 0x07;
constexpr int kCells = pc::kRows * pc::kCols;
constexpr int kMostRewritten = 4;  // unchanged cells written again between changed ones, at most (a move is 3 to 8 bytes)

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
  std::string ech, ed, hpa, cuf, cuf1, cud1;
  bool repeat = false; // rep: a character then a sequence that repeats it
  bool bce = false;    // erasing fills with the background colour in force
  sgr::Codes sgr;      // the attribute codes, joined into one sequence when usable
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
bool g_reader = false;      // shades and frame lines drawn as blanks, for a screen reader
int g_colours = 0;
int g_rows = pc::kRows;
int g_cols = pc::kCols;
int g_top = 1;              // the screen row on the terminal's first row: 2 on a terminal of exactly 24 rows
bool g_small = false;
bool g_everything = false;  // the next show sends every cell
bool g_outside_clear = false;  // the terminal beyond the 80 x 25 screen is blank
Caps g_caps;
CharSet g_char_set = CharSet::Unknown;

// Where the terminal's cursor stands (terminal row and column from 0), as
// far as this show has moved it; not known at the start of each show. Past
// the picture's last column only the row is known.
struct At {
  int row = 0;
  int col = 0;
  bool known = false;
  bool row_known = false;
};
At g_at;

Cursor g_cursor;
bool g_cursor_placed = false;  // the program has put the cursor somewhere: the terminal's follows it
Cursor g_cursor_sent;
bool g_cursor_sent_valid = false;

CellStyle g_style;
bool g_style_valid = false;

CellStyle style_of(uint8_t attr) { return g_colours >= 8 ? colour_style(attr, g_colours) : mono_style(attr); }

// The style in force from here on: one sequence of only what differs where
// the terminal's codes allow it, else its reset and every attribute.
void add_style(std::string& out, const CellStyle& s) {
  if (g_style_valid && s == g_style) return;
  if (g_caps.sgr.usable) {
    out += sgr::change(g_caps.sgr, g_style_valid ? &g_style : nullptr, s);
  } else {
    out += g_caps.sgr0;
    g_char_set = CharSet::Unknown;
    if (s.fg >= 0 && s.fg < 16) out += g_caps.fg[s.fg];
    if (s.bg >= 0 && s.bg < 8) out += g_caps.bg[s.bg];
    if (s.bold) out += g_caps.bold;
    if (s.blink) out += g_caps.blink;
    if (s.reverse) out += g_caps.reverse;
    if (s.underline) out += g_caps.underline;
  }
  g_style = s;
  g_style_valid = true;
}

void add_char_set(std::string& out, CharSet set) {
  if (g_char_set == set) return;
  out += set == CharSet::LineDrawing ? g_caps.smacs : g_caps.rmacs;
  g_char_set = set;
}

// What the terminal writes a cell with: the bytes of its glyph and the
// character set they are in. Without Unicode the terminal's own
// line-drawing set stands in where it can, else plain ASCII.
struct Glyph {
  char bytes[4];
  int size = 0;
  CharSet set = CharSet::Normal;
};

Glyph glyph_of(uint8_t code, const CellStyle& s) {
  Glyph g;
  if (s.invisible || (g_reader && posix::cp437::shade_or_frame(code))) code = ' ';
  if (g_utf8) {
    g.size = posix::cp437::utf8_encode(posix::cp437::glyph(code), g.bytes);
    return g;
  }
  char symbol = posix::cp437::line_drawing(code);
  char drawn = symbol ? g_caps.line_drawing[static_cast<unsigned char>(symbol)] : 0;
  g.bytes[0] = drawn ? drawn : posix::cp437::ascii_fallback(code);
  g.size = 1;
  g.set = drawn ? CharSet::LineDrawing : CharSet::Normal;
  return g;
}

bool blank(const Glyph& g) { return g.size == 1 && g.bytes[0] == ' ' && g.set == CharSet::Normal; }

// Erased cells look like blanks of this style: the erase fills with the
// background in force (or the default one, the same for a style without
// a background), and shows neither reverse video nor an underline.
bool erasable(const CellStyle& s) { return !s.reverse && !s.underline && (g_caps.bce || s.bg < 0); }

// The bytes of a glyph, in its character set when the terminal can switch.
void add_glyph(std::string& out, const Glyph& g) {
  if (g.set == CharSet::LineDrawing || !g_caps.rmacs.empty()) add_char_set(out, g.set);
  out.append(g.bytes, static_cast<std::size_t>(g.size));
}

void advance(int columns) {
  g_at.col += columns;
  // On the picture's last column the cursor may stay or move on.
  if (g_at.col >= pc::kCols) g_at.known = false;  // row_known stays
}

// count cells of one code and attribute in their style: the first
// written, the rest by repeating it where the terminal can and that is
// shorter; the cursor moves on past them.
void add_repeated(std::string& out, uint8_t code, uint8_t attr, int count) {
  CellStyle s = style_of(attr);
  Glyph g = glyph_of(code, s);
  add_style(out, s);
  add_glyph(out, g);
  // rep repeats one byte: a glyph of several UTF-8 bytes is written out,
  // since some terminals repeat only a single-byte character.
  const bool repeatable = count > 1 && g_caps.repeat && g.size == 1;
  std::string repeat = repeatable ? terminfo::format("rep", 'x', count).substr(1) : std::string();
  const std::size_t written = static_cast<std::size_t>(g.size) * static_cast<std::size_t>(count - 1);
  if (!repeat.empty() && repeat.size() < written) {
    out += repeat;
  } else {
    for (int i = 1; i < count; ++i) out.append(g.bytes, static_cast<std::size_t>(g.size));
  }
  advance(count);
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

bool same_cell(int a, int b) { return g_memory[a * 2] == g_memory[b * 2] && g_memory[a * 2 + 1] == g_memory[b * 2 + 1]; }

void mark_sent(int from, int to) {
  for (int cell = from; cell < to; ++cell) {
    g_sent[cell * 2] = g_memory[cell * 2];
    g_sent[cell * 2 + 1] = g_memory[cell * 2 + 1];
  }
}

// The terminal's cursor to (row, col) by the shortest sequence: an absolute
// move or one along the row.
void add_move(std::string& out, int row, int col) {
  if (g_at.known && g_at.row == row && g_at.col == col) return;
  std::string best = terminfo::format("cup", row, col);
  auto consider = [&best](const std::string& move) {
    if (!move.empty() && move.size() < best.size()) best = move;
  };
  const bool along = g_at.known && g_at.row == row;
  const int ahead = along ? col - g_at.col : 0;
  if (along) consider(terminfo::format("hpa", col));
  if (ahead == 1) consider(g_caps.cuf1);
  if (ahead > 1) consider(terminfo::format("cuf", ahead));
  // The start of the next row: a carriage return and one row down, which
  // on a row above the terminal's last never scrolls.
  if (g_at.row_known && row == g_at.row + 1 && row < g_rows && col == 0 && !g_caps.cud1.empty()) {
    consider("\r" + g_caps.cud1);
  }
  out += best;
  g_at = {row, col, true, true};
}

// The cells from..to of one row: runs of one cell with repeats, blanks at
// the end erased (the cursor stays before them).
void add_run(std::string& out, int row, int from, int to) {
  const int first = row * pc::kCols;
  add_move(out, terminal_row(row + 1), from);
  for (int col = from; col < to;) {
    int end = col + 1;
    while (end < to && same_cell(first + end, first + col)) ++end;
    const int count = end - col;
    const uint8_t code = g_memory[(first + col) * 2];
    const uint8_t attr = g_memory[(first + col) * 2 + 1];
    const CellStyle s = style_of(attr);
    std::string erase = end == to && erasable(s) && blank(glyph_of(code, s)) ? terminfo::format("ech", count) : std::string();
    if (!erase.empty() && erase.size() < static_cast<std::size_t>(count)) {
      add_style(out, s);
      out += erase;
    } else {
      add_repeated(out, code, attr, count);
    }
    col = end;
  }
  mark_sent(first + from, first + to);
}

// The first cell of a tail of the screen that is blanks of one style and
// changed on more than one row, so that one erase from there to the end of
// the terminal draws it; kCells when there is none. Beyond the picture the
// erase must leave the terminal's own blank, which a style without a
// background only does.
int erased_tail() {
  if (g_caps.ed.empty()) return kCells;
  const int last = kCells - 1;
  const CellStyle s = style_of(g_memory[last * 2 + 1]);
  if (!erasable(s) || !blank(glyph_of(g_memory[last * 2], s))) return kCells;
  const bool beyond = g_cols > pc::kCols || g_rows > pc::kRows;
  if (beyond && s.bg >= 0) return kCells;
  const int shown = (g_top - 1) * pc::kCols;
  int tail = last;
  while (tail > shown && same_cell(tail - 1, last)) --tail;
  int rows_changed = 0;
  for (int row = tail / pc::kCols; row < pc::kRows; ++row) {
    for (int cell = row * pc::kCols < tail ? tail : row * pc::kCols; cell < (row + 1) * pc::kCols; ++cell) {
      if (changed(cell)) {
        ++rows_changed;
        break;
      }
    }
  }
  return rows_changed > 1 ? tail : kCells;
}

void add_erased_tail(std::string& out, int tail) {
  add_move(out, terminal_row(tail / pc::kCols + 1), tail % pc::kCols);
  add_style(out, style_of(g_memory[tail * 2 + 1]));
  out += g_caps.ed;
  mark_sent(tail, kCells);
}

// The changed cells, row by row, each run of them after the shortest
// cursor move; the rows above the terminal's first are not sent.
bool add_cells(std::string& out) {
  bool drew = false;
  const int tail = erased_tail();
  for (int row = g_top - 1; row < pc::kRows; ++row) {
    const int first = row * pc::kCols;
    for (int col = 0; col < pc::kCols && first + col < tail;) {
      if (!changed(first + col)) {
        ++col;
        continue;
      }
      // A few unchanged cells between changed ones are written again, in
      // place of a cursor move, so that a run of blanks stays whole.
      int end = col;
      for (int next = col; next < pc::kCols && first + next < tail && next - end <= kMostRewritten; ++next) {
        if (changed(first + next)) end = next + 1;
      }
      add_run(out, row, col, end);
      drew = true;
      col = end;
    }
  }
  if (tail < kCells) {
    add_erased_tail(out, tail);
    drew = true;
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
  int shown_rows = pc::kRows - g_top + 1;
  for (int row = 0; row < g_rows; ++row) {
    int from = row < shown_rows ? pc::kCols : 0;
    if (from >= g_cols) continue;
    if (g_style_valid || g_char_set != CharSet::Unknown) {
      out += g_caps.sgr0;
      g_style_valid = false;
      g_char_set = CharSet::Unknown;
    }
    out += terminfo::format("cup", row, from);
    if (g_caps.el.empty()) {
      out.append(static_cast<std::size_t>(g_cols - from), ' ');
    } else {
      out += g_caps.el;
    }
  }
  g_outside_clear = true;
  g_at = {};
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

void begin(int out_fd, bool utf8, int colours, int rows, int cols, bool reader) {
  g_fd = out_fd;
  g_utf8 = utf8;
  g_reader = reader;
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
  g_caps.ech = terminfo::text("ech");
  g_caps.ed = terminfo::text("ed");
  g_caps.hpa = terminfo::text("hpa");
  g_caps.cuf = terminfo::text("cuf");
  g_caps.cuf1 = terminfo::text("cuf1");
  g_caps.cud1 = terminfo::text("cud1");
  g_caps.bce = terminfo::flag("bce");
  // rep as the character itself and then a sequence that repeats it.
  std::string repeat = terminfo::format("rep", 'x', 2);
  g_caps.repeat = repeat.size() > 1 && repeat[0] == 'x' && repeat.find('x', 1) == std::string::npos;
  read_line_drawing();
  if (colours >= 8) {
    for (int c = 0; c < 16 && c < colours; ++c) g_caps.fg[c] = terminfo::format("setaf", c);
    for (int c = 0; c < 8; ++c) g_caps.bg[c] = terminfo::format("setab", c);
  }
  g_caps.sgr = sgr::codes_of(g_caps.sgr0, g_caps.rmacs, g_caps.fg, g_caps.bg, g_caps.bold, g_caps.blink, g_caps.reverse,
                             g_caps.underline);
  set_size(rows, cols);
  g_begun = true;
  if (g_small) show_notice();
}

void show() {
  if (!g_begun || g_small) return;
  g_at = {};
  const CellStyle style = g_style;
  const bool style_valid = g_style_valid;
  const CharSet set = g_char_set;
  std::string cells;
  bool drew = add_cells(cells);
  if (drew && !g_outside_clear) add_outside_clear(cells);
  std::string out;
  if (drew && !g_cursor_placed && !g_caps.sc.empty() && !g_caps.rc.empty()) {
    // The program has not placed the cursor: it stays where it was. The
    // terminal saves and restores the attributes and the character set
    // with it, so those in force before the cells are in force again.
    out = g_caps.sc + cells + g_caps.rc;
    g_at = {};
    g_style = style;
    g_style_valid = style_valid;
    g_char_set = set;
  } else {
    out = cells;
  }
  bool moved = !g_cursor_sent_valid || g_cursor.row != g_cursor_sent.row || g_cursor.col != g_cursor_sent.col;
  if (g_cursor_placed && (drew || moved)) add_move(out, terminal_row(g_cursor.row), g_cursor.col - 1);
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

void send(const std::string& bytes) { host::write_all(g_fd, bytes.data(), bytes.size()); }

}  // namespace posix::display
