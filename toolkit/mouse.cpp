// The mouse driver's services: detection, pointer show and hide, position, presses.
#include "platform/pc.h"
#include "toolkit/input.h"

namespace tk {

void MOUSEINIT(int16_t& buttons) {
  int count = pc::mouse_reset();
  buttons = static_cast<int16_t>(count > 0 ? count : 0);
}

void MOUSESHOW() { pc::mouse_show(); }

void MOUSEHIDE() { pc::mouse_hide(); }

void MOUSEPOS(int16_t& x, int16_t& y) {
  int px = 0, py = 0;
  pc::mouse_position(px, py);
  x = static_cast<int16_t>(px);
  y = static_cast<int16_t>(py);
}

void MOUSEPRESS(int16_t& left, int16_t& right) {
  left = static_cast<int16_t>(pc::mouse_presses(0));
  right = static_cast<int16_t>(pc::mouse_presses(1));
}

}  // namespace tk
