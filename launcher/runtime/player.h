// The step interpreter: plays a launcher image's step list on Services.
#pragma once

#include <cstdint>

#include "launcher/runtime/expand.h"
#include "launcher/runtime/image.h"
#include "launcher/runtime/screen_writer.h"
#include "launcher/runtime/services.h"

namespace launcher {

// The exit code when the step list runs off the image's end.
constexpr uint8_t kRanOffEnd = 255;
// The exit code when the launcher ends because a batch file was not safe.
constexpr uint8_t kRefusedBatch = 1;

class Player {
 public:
  // image must have passed check_image.
  Player(const Image& image, Services& services);

  uint8_t run();  // plays the step list from its first step; gives the exit code

 private:
  bool exists(uint16_t name_template);  // ExpandText of the template, then FileExists
  void expand(uint16_t address);        // ExpandText of the text at address into buffer_

  const Image& image_;
  Services& services_;
  ScreenWriter writer_;
  ExpandState state_;
  uint8_t echo_;
  core::Text buffer_;  // the expansion buffer
};

}  // namespace launcher
