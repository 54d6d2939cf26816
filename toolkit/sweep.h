// The tones of the rising and falling sweeps: 400 to 1200 Hz in 50 Hz steps.
#pragma once

#include <cstdint>

#include "platform/pc.h"

namespace tk::sweep {

constexpr int kTones = 17;
constexpr uint16_t kLowest = 400;
constexpr uint16_t kStep = 50;

// Plays tone n of the sweep (0 the lowest): f Hz for f / 10000 ticks.
inline void play(int n) {
  uint16_t hertz = static_cast<uint16_t>(kLowest + n * kStep);
  pc::speaker_tone(hertz, pc::ToneLength{hertz});  // f / 10000 ticks: f ten-thousandths
}

}  // namespace tk::sweep
