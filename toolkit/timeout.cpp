// TIMEOUT: a key or the seconds, whichever comes first. Elapsed time comes
// from the monotonic clock, so a wait across midnight ends on time.
#include "platform/pc.h"
#include "toolkit/input.h"
#include "toolkit/sound.h"

namespace tk {

void TIMEOUT(int16_t seconds) {
  if (seconds <= 0) return;
  const uint32_t limit_ms = static_cast<uint32_t>(seconds) * 1000u;
  const uint32_t start = pc::monotonic_ms();
  for (;;) {
    pc::wake_by(start + limit_ms);
    if (!KEYTEXT().empty() || pc::monotonic_ms() - start >= limit_ms) return;
  }
}

}  // namespace tk
