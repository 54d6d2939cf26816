// The speaker of the seam: tones keep their order and nominal length in a
// queue laid over the monotonic clock; the error beep rings the terminal
// bell and every other tone is silent.
#include "platform/pc.h"
#include "platform/posix/clock.h"
#include "platform/posix/display.h"
#include "platform/posix/session.h"

namespace pc {
namespace {

uint64_t g_tone_end_ns = 0;  // when the last tone started ends

bool is_error_beep(uint16_t hertz, ToneLength length) {
  return hertz == 300 && length.ten_thousandths == tone_ticks(2).ten_thousandths;
}

}  // namespace

void speaker_tone(uint16_t hertz, ToneLength length) {
  uint64_t now = posix::clock::now_ns();
  if (now < g_tone_end_ns) {
    if (posix::session::started()) posix::display::show();
    posix::clock::sleep_until(g_tone_end_ns);
    now = posix::clock::now_ns();
  }
  uint64_t start = now > g_tone_end_ns ? now : g_tone_end_ns;
  double length_ns = static_cast<double>(length.ten_thousandths) / kToneLengthPerTick * 1e9 / kTicksPerSecond;
  g_tone_end_ns = start + static_cast<uint64_t>(length_ns);
  if (is_error_beep(hertz, length)) posix::session::bell();
}

}  // namespace pc
