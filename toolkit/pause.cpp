// PAUSE: waits for any key and gives its key text.
#include "toolkit/events.h"
#include "toolkit/input.h"
#include "toolkit/sound.h"

namespace tk {

void PAUSE(core::Text& key) {
  EventSource keys(false);
  key = KeyText(keys.next_key());
}

}  // namespace tk
