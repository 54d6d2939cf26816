// The on-screen clock.
#pragma once

#include <cstdint>

#include "core/text.h"
#include "toolkit/video.h"

namespace tk {

void ClockSetup(int16_t hours24, int16_t seconds, int16_t interval, int16_t row, int16_t col, int16_t attr,
                int16_t fast);                   // called while the clock is off
void ClockSwitch(int16_t on);                    // a call for the state the clock is in does nothing; in the reader mode the clock stays off
void ClockText(uint32_t ticks, core::Text& text);  // the text the clock shows for a tick count, as set up

}  // namespace tk
