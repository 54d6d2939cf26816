// The step interpreter: plays a launcher image's step list on Services.
#pragma once

#include <cstdint>
#include <string_view>

#include "launcher/runtime/expand.h"
#include "launcher/runtime/image.h"
#include "launcher/runtime/screen_writer.h"
#include "launcher/runtime/services.h"

namespace launcher {

// The exit code when the step list runs off the image's end.
constexpr uint8_t kRanOffEnd = 255;
// PauseForKey's prompt when a pause step gives none.
constexpr std::string_view kDefaultPrompt = "Strike any key when ready...";

// How a play of the step list ended.
enum class Ending : uint8_t {
  EndStep,   // an END step, or the run off the image's end: exit_code says which
  Refused,   // the machine would not run a program that was found
  Stopped,   // the machine asked the launcher to end (Services::stop_requested)
  Looping,   // more steps than the bound passed without a child run or a key read
};

struct Played {
  Ending ending;
  uint8_t exit_code;  // of the END step, or kRanOffEnd; 0 for the other endings
};

class Player {
 public:
  // No bound: a step list that never runs a program nor reads a key runs
  // on, as the image's own run time does on DOS.
  static constexpr uint32_t kUnbounded = UINT32_MAX;

  // image must have passed check_image. step_bound is the most steps in a
  // row that may pass without a child program that ran or a key that was read.
  Player(const Image& image, Services& services, uint32_t step_bound = kUnbounded);

  Played run();  // plays the step list from its first step

 private:
  bool exists(uint16_t name_template);  // ExpandText of the template, then FileExists
  void expand(uint16_t address);        // ExpandText of the text at address into buffer_
  bool step(const Step& step, std::size_t& next, Played& ended);  // carries out one step; false when the play ends

  const Image& image_;
  Services& services_;
  ScreenWriter writer_;
  ExpandState state_;
  uint8_t echo_;
  uint32_t step_bound_;
  uint32_t idle_steps_ = 0;  // steps since the last child run or key read
  core::Text buffer_;  // the expansion buffer
};

}  // namespace launcher
