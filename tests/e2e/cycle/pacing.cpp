/*
 * Passes text and keys straight to the pane and polls a condition every 50 ms.
 */
#include "tests/e2e/cycle/pacing.h"

#include <chrono>
#include <thread>

namespace cycle {

void type_into(e2e::TmuxPane& pane, const std::string& text) { pane.literal(text); }

void press(e2e::TmuxPane& pane, const std::string& key) { pane.keys({key}); }

bool wait_until(const std::function<bool()>& done) {
  // Sleeps alone count towards kWaitMs, so slow checks lengthen the wait.
  for (int waited = 0; waited <= kWaitMs; waited += 50) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

}  // namespace cycle
