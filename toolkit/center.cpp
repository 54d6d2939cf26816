// CENTER: a text centred on a row, page 0, no retrace wait.
#include "toolkit/helpers.h"
#include "toolkit/video.h"

namespace tk {

void CENTER(std::string_view text, int16_t row, uint8_t attr) {
  // A text wider than the screen keeps its first 80 characters, from column 1.
  if (text.size() > 80) text = text.substr(0, 80);
  int16_t col = static_cast<int16_t>(41 - static_cast<int>(text.size()) / 2);
  PutText(text, row, col, attr, 0, 1);
}

}  // namespace tk
