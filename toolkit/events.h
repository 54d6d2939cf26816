// The one event source of every interactive loop: the next key, mouse press
// or passing deadline, polled through the seam. Between polls the backend
// sleeps until input comes or the deadline is due (the deadline goes to
// pc::wake_by), so waiting never spins.
#pragma once

#include <cstdint>

#include "platform/pc.h"

namespace tk {

// What one poll found. A poll may find a key and presses of both buttons at
// once; the loop that asked decides which of them wins.
struct Event {
  bool deadline;          // the deadline passed with no input; nothing else is set
  pc::KeyStroke key;      // {0, 0} when no key came
  bool left;              // the left button was pressed
  bool right;             // the right button was pressed
  int16_t row, col;       // with left: the cell under the pointer
  bool double_click;      // with left: a second press within a second of the click remembered last
  uint32_t at_ms;         // pc::monotonic_ms when the poll found it

  bool has_key() const { return key.ascii != 0 || key.scan != 0; }
};

class EventSource {
 public:
  static constexpr uint32_t kDoubleClickMs = 1000;

  // Keys only, or keys and the mouse's presses (with a mouse driver present).
  explicit EventSource(bool mouse) : mouse_(mouse) {}

  Event next();                          // waits for a key or a press
  Event next_by(uint32_t deadline_ms);   // the same, or the deadline (a pc::monotonic_ms time) passing
  // Waits for a key alone, as a loop that reads only keys does: presses stay
  // with the mouse driver and no clock is read, so a program that never
  // looks at the mouse links none of it. Never {0, 0}.
  pc::KeyStroke next_key();

  // A left press that was not a double click is remembered: the next one
  // within a second is a double click. A loop that does not act on a double
  // click remembers it here instead, so it counts as a single click.
  void remember_click(const Event& event);
  void forget_clicks();                  // the next press is a single click

 private:
  bool poll(Event& event);               // one look at keyboard and mouse; true when it found something

  bool mouse_;
  bool clicked_ = false;                 // a click is remembered
  uint32_t last_click_ms_ = 0;
};

}  // namespace tk
