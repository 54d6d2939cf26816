// The exit codes of tavloop. Besides these it ends with the exit code of the
// image's END step (0 for the launcher), 255 when the step list runs off
// the image's end, and by the signal itself (128 + n to a shell) after a
// signal whose default action ends a program (platform/host/ending_signals.h).
#pragma once

#include <cstdint>

#include "platform/host/unfinished.h"

namespace launcher {

enum ExitCode : uint8_t {
  kRefused = 1,      // a setting, the hand-off folder or the launcher image is not usable or not safe
                     // (nothing was run), or a launch batch was not safe (it was not run)
  kUsage = 2,        // an unknown option
  kShellFailed = 3,  // the menu shell could not start: its own reason is told above the launcher's line
  kLooping = 4,      // the step list ran on without running a program or reading a key
  kNoMenu = host::kUnfinished,  // the menu shell had no menu it could read: its reason is told
                                     // below the closing lines; the shell ends with the same code
};

}  // namespace launcher
