// BLOP: the falling sweep.
#include "toolkit/sound.h"
#include "toolkit/sweep.h"

namespace tk {

void BLOP() {
  for (int n = sweep::kTones - 1; n >= 0; --n) sweep::play(n);
}

}  // namespace tk
