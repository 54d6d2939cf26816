// Framed, titled and shadowed windows, drawn at once or grown from their centre.
#pragma once

#include <cstdint>
#include <string_view>

namespace tk {

void WINDMAN(int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t style, int16_t foreground,
             int16_t background, int16_t explode_delay, int16_t shadow, int16_t title_colour, std::string_view title,
             int16_t page, int16_t fast);
void RETRACEDELAY(int16_t count);  // (count + 1) blocks of 25 retraces; 0 returns at once

}  // namespace tk
