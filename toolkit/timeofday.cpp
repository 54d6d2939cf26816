// TimeOfDay: seconds since midnight, in steps of one timer tick.
#include "platform/pc.h"
#include "toolkit/sound.h"

namespace tk {

float TimeOfDay() {
  // A day holds fewer than 2^31 ticks: the signed conversion needs no helper.
  return static_cast<float>(static_cast<int32_t>(pc::ticks_since_midnight())) / pc::kTicksPerSecond;
}

}  // namespace tk
