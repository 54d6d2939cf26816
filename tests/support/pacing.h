// Keys for a program in a tmux pane, and waits with a deadline. A key goes
// as soon as the screen shows what it answers: the terminal backend shows a
// picture only once it has looked at the keyboard since drawing it, so the
// shell's flush of keys typed during a repaint never takes a key sent after.
#pragma once

#include <functional>
#include <string>

#include "tests/support/tmux_pane.h"

namespace e2e {

inline constexpr int kWaitMs = 10000;  // longest wait for an expected screen or file

void type_into(TmuxPane& pane, const std::string& text);  // the characters as they are
void press(TmuxPane& pane, const std::string& key);        // one tmux key name
bool wait_until(const std::function<bool()>& done, int ms = kWaitMs);  // polls done until it holds or ms have passed

}  // namespace e2e
