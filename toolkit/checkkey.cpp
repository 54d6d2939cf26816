// CHECKKEY: one poll of the keyboard and, with a mouse, of the press counts.
#include "toolkit/input.h"

namespace tk {

void CHECKKEY(int16_t mouse_present, int16_t& ascii, int16_t& scan, int16_t& left, int16_t& right) {
  READKEY(ascii, scan);
  if (mouse_present != 0) MOUSEPRESS(left, right);
}

}  // namespace tk
