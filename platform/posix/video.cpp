// The video services of the seam on the terminal session.

#include "platform/cell_scroll.h"
#include "platform/pc.h"
#include "platform/posix/clock.h"
#include "platform/posix/display.h"
#include "platform/posix/session.h"

namespace pc {

// Like the services below, it calls ensure() first, so whichever service a program uses first
// finds a session.
uint8_t* video_memory() {
  posix::session::ensure();
  return posix::display::memory();
}

// A terminal without colours shows the colour attributes as a monochrome
// display would (posix/cell_style.h) by itself.
Adapter adapter() { return Adapter::Colour; }

void cursor_place(int row, int col) {
  posix::session::ensure();
  posix::display::place_cursor(row, col);
}

void cursor_position(int& row, int& col) {
  posix::session::ensure();
  posix::display::cursor_at(row, col);
}

void cursor_shape(bool visible, int first_line, int last_line) {
  posix::session::ensure();
  posix::display::shape_cursor(visible, first_line, last_line);
}

void bios_scroll_up(int top, int left, int bottom, int right, int lines, uint8_t fill) {
  posix::session::ensure();
  pc::cells::scroll_up(posix::display::memory(), top, left, bottom, right, lines, fill);
}

void retrace_blocks(int blocks) {
  // Shows memory only if a session already runs; unlike the other services, a wait does not start
  // one.
  if (posix::session::started()) posix::display::show();
  // A negative count must stop here, because the cast to uint64_t below would turn it into an
  // enormous wait.
  if (blocks <= 0) return;
  // The cast comes before the multiplication to keep it in 64 bits: 5 blocks give 4,000,000 ns, or
  // 4 ms.
  posix::clock::sleep_until(posix::clock::now_ns() + static_cast<uint64_t>(blocks) * 800000u);
}

}  // namespace pc
