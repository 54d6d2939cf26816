// EventSource: keyboard and mouse polled through the seam, clicks turned into
// cells and double clicks, deadlines handed to the backend's idle sleep.
#include "toolkit/events.h"

#include "toolkit/input.h"

namespace tk {

namespace {

constexpr int16_t kDriverUnitsPerCell = 8;

// The signed difference keeps the test right when the 32-bit millisecond count wraps: deadline
// 0xFFFFFFF0 and time 0x10 differ by 32, so it has passed. A deadline must lie less than 2^31 ms
// ahead.
bool passed(uint32_t deadline_ms) { return static_cast<int32_t>(pc::monotonic_ms() - deadline_ms) >= 0; }

}  // namespace

bool EventSource::poll(Event& event) {
  event = Event{};
  // Zeros matter here: without a mouse CHECKKEY leaves left and right untouched.
  int16_t ascii = 0, scan = 0, left = 0, right = 0;
  CHECKKEY(mouse_ ? -1 : 0, ascii, scan, left, right);
  event.key = pc::KeyStroke{static_cast<uint8_t>(ascii), static_cast<uint8_t>(scan)};
  event.left = left != 0;
  event.right = right != 0;
  event.at_ms = pc::monotonic_ms();
  if (event.left) {
    int16_t x, y;
    MOUSEPOS(x, y);
    // Driver units count from 0 and cells from 1: y = 16 gives 16 / 8 + 1 = row 3.
    event.row = static_cast<int16_t>(y / kDriverUnitsPerCell + 1);
    event.col = static_cast<int16_t>(x / kDriverUnitsPerCell + 1);
    event.double_click = clicked_ && event.at_ms - last_click_ms_ < kDoubleClickMs;
    if (!event.double_click) remember_click(event);
  }
  return event.has_key() || event.left || event.right;
}

Event EventSource::next() {
  Event event;
  while (!poll(event)) {
  }
  return event;
}

pc::KeyStroke EventSource::next_key() {
  pc::KeyStroke key{0, 0};
  // A stroke with both codes 0 (the buffer's Ctrl-Break entry) is no key.
  while (key.ascii == 0 && key.scan == 0) {
    pc::KeyStroke waiting;
    if (pc::key_test(waiting)) key = pc::key_read();
  }
  return key;
}

Event EventSource::next_by(uint32_t deadline_ms) {
  Event event;
  for (;;) {
    pc::wake_by(deadline_ms);
    // Polling before the deadline test lets input win when both are due.
    if (poll(event)) return event;
    if (passed(deadline_ms)) {
      event.deadline = true;
      return event;
    }
  }
}

void EventSource::remember_click(const Event& event) {
  if (!event.left) return;
  clicked_ = true;
  last_click_ms_ = event.at_ms;
}

void EventSource::forget_clicks() { clicked_ = false; }

}  // namespace tk
