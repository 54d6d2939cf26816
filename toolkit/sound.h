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

// A single-precision number held as its IEEE 754 bits: the DOS programs run
// on processors without a coprocessor, so the toolkit makes such numbers
// from integers alone.
struct Single {
  uint32_t bits;
};

// ticks (below 2^24) in seconds: ticks times the seconds of one tick (86400 /
// 1573040 in single precision), rounded to the nearest single, ties to even,
// exactly as single-precision hardware multiplies the two.
Single SecondsOfTicks(uint32_t ticks);
Single TimeOfDay();              // seconds since midnight, in steps of one tick

}  // namespace tk
