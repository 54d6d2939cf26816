// TIMEOUT: a key or the seconds, whichever comes first. Elapsed time comes
// from the monotonic clock, so a wait across midnight ends on time.
#include "platform/pc.h"
#include "toolkit/events.h"
#include "toolkit/sound.h"

namespace tk {

void TIMEOUT(int16_t seconds) {
  if (seconds <= 0) return;
  EventSource keys(false);
  keys.next_by(pc::monotonic_ms() + static_cast<uint32_t>(seconds) * 1000u);
}

}  // namespace tk
