// SCRREST: a whole-screen buffer back onto the 2,000 cells of page 0.
#include "platform/pc.h"
#include "toolkit/video.h"

namespace tk {

void SCRREST(const ScreenBuffer& buffer, int16_t, int16_t) {
  uint8_t* video = pc::video_memory();
  for (int i = 0; i < pc::kCells; ++i) {
    video[i * 2] = static_cast<uint8_t>(buffer[i] & 0xFF);
    video[i * 2 + 1] = static_cast<uint8_t>(buffer[i] >> 8);
  }
}

}  // namespace tk
