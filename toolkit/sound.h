// Beeps, sweeps, the key wait and the timed wait.
#pragma once

#include <cstdint>

#include "core/text.h"

namespace tk {

void BEEPERR();                  // 300 Hz for 2 ticks
void BLEEP();                    // 17 tones rising from 400 to 1200 Hz
void BLOP();                     // the same tones falling
void PAUSE(core::Text& key);     // waits for a key; its key text
void TIMEOUT(int16_t seconds);   // a key (consumed) or the seconds, whichever comes first
float TimeOfDay();               // seconds since midnight, in steps of one tick

}  // namespace tk
