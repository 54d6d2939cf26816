// IdleSaver: the saver box at a new random place every 5 seconds.
#include "shell/saver.h"

#include "menu/images.h"
#include "platform/pc.h"
#include "shell/state.h"
#include "toolkit/events.h"
#include "toolkit/screen.h"
#include "toolkit/video.h"

namespace shell {

namespace {

constexpr int16_t kBoxRows = 7;
constexpr int16_t kBoxCols = 21;
constexpr int16_t kTopPlaces = 18;   // top row 1 to 18
constexpr int16_t kLeftPlaces = 59;  // left column 1 to 59
constexpr uint32_t kJumpMs = 5000;

uint32_t seed = 1;

// A pseudo-random number 0 to places - 1: a linear congruential generator,
// its top 15 bits scaled by multiplication (floor(r x places) for r in [0, 1)).
int16_t Random(int16_t places) {
  seed = seed * 1103515245u + 12345u;
  uint32_t r = (seed >> 16) & 0x7FFF;
  return static_cast<int16_t>((r * static_cast<uint32_t>(places)) >> 15);
}

// True when a key came within the 5 seconds or right after them.
bool KeyWithinJump() {
  tk::EventSource keys(false);
  return !keys.next_by(pc::monotonic_ms() + kJumpMs + 1).deadline;
}

}  // namespace

uint32_t IdleSaver() {
  HidePointer();
  tk::ClockSwitch(0);
  tk::SCRSAVE(state.covered_screen, 0, 1);
  tk::ShowImage(menu::SaverBoxImage());
  uint8_t box[kBoxRows * kBoxCols * 2];
  tk::SaveRect(box, 6, 3, 6 + kBoxRows - 1, 3 + kBoxCols - 1, 0, 1);
  seed ^= pc::ticks_since_midnight();
  do {
    tk::ClearDisplay();
    int16_t top = static_cast<int16_t>(1 + Random(kTopPlaces));
    int16_t left = static_cast<int16_t>(1 + Random(kLeftPlaces));
    tk::RestoreRect(box, top, left, top + kBoxRows - 1, left + kBoxCols - 1, 0, 1);
  } while (!KeyWithinJump());
  tk::SCRREST(state.covered_screen, 0, 1);
  DropPresses();
  ShowPointer();
  tk::ClockSwitch(1);
  return pc::monotonic_ms();
}

}  // namespace shell
