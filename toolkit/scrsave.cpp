// SCRSAVE: the 2,000 cells of page 0 into a whole-screen buffer.
#include "platform/pc.h"
#include "toolkit/video.h"

namespace tk {

void SCRSAVE(ScreenBuffer& buffer, int16_t, int16_t) {
  const uint8_t* video = pc::video_memory();
  for (int i = 0; i < pc::kCells; ++i) buffer[i] = static_cast<uint16_t>(video[i * 2] | (video[i * 2 + 1] << 8));
}

}  // namespace tk
