// PAUSE: waits for any key and gives its key text.
#include "toolkit/input.h"
#include "toolkit/sound.h"

namespace tk {

void PAUSE(core::Text& key) {
  key.clear();
  while (key.empty()) key = KEYTEXT();
}

}  // namespace tk
