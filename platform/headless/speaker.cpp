// The headless speaker: tones queue one after the other in virtual time.
#include "platform/headless/machine.h"

namespace headless {

const std::vector<Tone>& tones() { return detail::machine().tones; }

}  // namespace headless

namespace pc {

// A tone starts when the previous one has ended; the call returns as soon as
// it has started.
void speaker_tone(uint16_t hertz, ToneLength length) {
  headless::detail::Machine& m = headless::detail::machine();
  if (m.tone_end_us > m.now_us) headless::detail::advance_to(m.tone_end_us);
  const float ticks = static_cast<float>(length.ten_thousandths) / kToneLengthPerTick;
  m.tones.push_back(headless::Tone{hertz, ticks, headless::now_ms()});
  double length_us = double(ticks) / double(kTicksPerSecond) * 1e6;
  m.tone_end_us = m.now_us + static_cast<uint64_t>(length_us + 0.5);
}

}  // namespace pc
