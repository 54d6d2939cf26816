// A program that shows, on a real terminal, what console input delivers
// byte by byte, how many timer ticks its hook has seen, and that leaves the
// cursor where it placed it.
//
// Row 1: "ticks N", counted by the tick hook while the program waits.
// Row 2: the bytes console input delivered so far, in decimal.
// The cursor stands at row 12, column 40. Enter ends.
#include <cstdint>

#include "platform/pc.h"
#include "platform/program.h"
#include "toolkit/keycodes.h"

namespace {

unsigned g_ticks = 0;

void put_text(int row, int col, const char* text) {
  uint8_t* cells = pc::video_memory() + ((row - 1) * pc::kCols + col - 1) * 2;
  for (int i = 0; text[i] && col + i <= pc::kCols; ++i) {
    cells[i * 2] = static_cast<uint8_t>(text[i]);
    cells[i * 2 + 1] = 0x07;
  }
}

// Writes n in decimal into out; the position after it.
char* decimal(unsigned n, char* out) {
  char digits[12];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n);
  while (count) *out++ = digits[--count];
  *out = 0;
  return out;
}

void count_tick() {
  ++g_ticks;
  char text[24] = "ticks ";
  decimal(g_ticks, text + 6);
  put_text(1, 1, text);
}

}  // namespace

int program_main() {
  put_text(3, 1, "input probe ready");
  pc::cursor_place(12, 40);
  pc::cursor_shape(true, 6, 7);
  pc::set_tick_hook(count_tick);
  char line[81] = {};
  char* at = line;
  for (;;) {
    uint8_t ch = 0;
    if (!pc::console_read(ch)) continue;
    if (ch == tk::key::kEnter) break;
    if (at - line < 70) {
      at = decimal(ch, at);
      *at++ = ' ';
      *at = 0;
    }
    put_text(2, 1, line);
  }
  pc::set_tick_hook(nullptr);
  return 0;
}
