// The BIOS scroll of a rectangle, on the 4,000 bytes of a text page; every
// backend that keeps page 0 in memory shows the same result.
#pragma once

#include <cstdint>

namespace pc::cells {

// Scrolls rows top to bottom, columns left to right, of the 80 x 25 page up
// by lines; the freed rows become blanks in fill. Lines 0, or at least the
// rectangle's height, blanks it all. The rectangle is clipped to the page.
void scroll_up(uint8_t* page, int top, int left, int bottom, int right, int lines, uint8_t fill);

}  // namespace pc::cells
