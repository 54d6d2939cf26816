// Keys for a program in a tmux pane at a person's pace, and waits with a
// deadline: the shell drops keys that arrive while it repaints, so each goes
// on its own after the screen has settled.
#pragma once

#include <functional>
#include <string>

#include "tests/e2e/terminal/tmux_pane.h"

namespace cycle {

inline constexpr int kWaitMs = 10000;  // longest wait for an expected screen or file

void type_into(e2e::TmuxPane& pane, const std::string& text);  // each character on its own, a short pause between
void press(e2e::TmuxPane& pane, const std::string& key);        // one tmux key name after a short settling pause
bool wait_until(const std::function<bool()>& done);             // polls done until it holds or kWaitMs have passed

}  // namespace cycle
