// BEEPERR: the short low beep of a refused key.
#include "platform/pc.h"
#include "toolkit/sound.h"

namespace tk {

void BEEPERR() { pc::speaker_tone(300, pc::tone_ticks(2)); }

}  // namespace tk
