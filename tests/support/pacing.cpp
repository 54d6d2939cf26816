#include "tests/support/pacing.h"

#include <chrono>
#include <thread>

namespace e2e {

void type_into(TmuxPane& pane, const std::string& text) { pane.literal(text); }

void press(TmuxPane& pane, const std::string& key) { pane.keys({key}); }

bool wait_until(const std::function<bool()>& done, int ms) {
  for (int waited = 0; waited <= ms; waited += 50) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

}  // namespace e2e
