#include "tests/e2e/cycle/pacing.h"

#include <chrono>
#include <thread>

namespace cycle {
namespace {

// Long enough for the shell to finish drawing and empty its key buffer
// after the text that a test waited for has appeared.
void settle() { std::this_thread::sleep_for(std::chrono::milliseconds(300)); }

}  // namespace

void type_into(e2e::TmuxPane& pane, const std::string& text) {
  settle();
  for (char c : text) {
    pane.literal(std::string(1, c));
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
  }
}

void press(e2e::TmuxPane& pane, const std::string& key) {
  settle();
  pane.keys({key});
}

bool wait_until(const std::function<bool()>& done) {
  for (int waited = 0; waited <= kWaitMs; waited += 50) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

}  // namespace cycle
