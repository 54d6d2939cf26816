// A program that shows the frames one after the other in video memory, the
// next one after each key, and ends after a key on the last.
#include "platform/pc.h"
#include "platform/program.h"
#include "tests/e2e/terminal/frames.h"

int program_main() {
  pc::cursor_shape(false, 6, 7);
  for (int number = 1; number <= e2e::frames::kCount; ++number) {
    const e2e::frames::Screen screen = e2e::frames::frame(number);
    uint8_t* memory = pc::video_memory();
    for (const e2e::frames::Cell& cell : screen) {
      *memory++ = cell.code;
      *memory++ = cell.attr;
    }
    pc::key_read();
  }
  return 0;
}
