// TimeOfDay: seconds since midnight, in steps of one timer tick.
#include "platform/pc.h"
#include "toolkit/sound.h"

namespace tk {

namespace {

// The timer counts this many ticks from one midnight to the next.
constexpr float kTicksPerDay = 1573040.0f;
constexpr float kSecondsPerDay = 86400.0f;

}  // namespace

float TimeOfDay() {
  // A day holds fewer than 2^31 ticks: the signed conversion needs no helper.
  return static_cast<float>(static_cast<int32_t>(pc::ticks_since_midnight())) * (kSecondsPerDay / kTicksPerDay);
}

}  // namespace tk
