// BLEEP: the rising sweep.
#include "toolkit/sound.h"
#include "toolkit/sweep.h"

namespace tk {

void BLEEP() {
  for (int n = 0; n < sweep::kTones; ++n) sweep::play(n);
}

}  // namespace tk
