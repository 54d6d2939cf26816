// Scripted keyboard and mouse of the headless machine.
//
// Script events become input when their virtual time is due. A poll that
// finds no key moves time on to the next event or the next tick boundary,
// whichever comes first, so every polling loop ends in virtual time. Two
// guards stop a program that would otherwise wait for ever: 24 virtual hours
// without any input, or 10 million polls in a row that found nothing with no
// event left to come; either ends the program with ProgramExit{-1}.
// console_read never moves time, so its idle polls count towards the second
// guard even while events are still to come.
#include <algorithm>

#include "platform/headless/machine.h"

namespace headless::detail {
namespace {

constexpr uint64_t kIdleLimitUs = 24ull * 3600 * 1000 * 1000;
constexpr uint64_t kIdlePollLimit = 10000000;

void add_event(Event e) {
  std::vector<Event>& script = machine().script;
  auto later = std::upper_bound(script.begin(), script.end(), e.at_us,
                                [](uint64_t at, const Event& other) { return at < other.at_us; });
  script.insert(later, e);
}

Event event_at(uint32_t ms, Event::Kind kind) {
  Event e{};
  e.at_us = uint64_t{ms} * 1000;
  e.kind = kind;
  return e;
}

// Turns every event that is due into waiting input.
void deliver_due() {
  Machine& m = machine();
  std::size_t n = 0;
  while (n < m.script.size() && m.script[n].at_us <= m.now_us) {
    const Event& e = m.script[n++];
    switch (e.kind) {
      case Event::Kind::Key: m.keys.push_back(e.key); break;
      case Event::Kind::Move:
        m.mouse_x = e.x;
        m.mouse_y = e.y;
        break;
      case Event::Kind::LeftPress: ++m.presses[0]; break;
      case Event::Kind::RightPress: ++m.presses[1]; break;
    }
  }
  if (n == 0) return;
  m.script.erase(m.script.begin(), m.script.begin() + static_cast<std::ptrdiff_t>(n));
  m.last_input_us = m.now_us;
  m.idle_polls = 0;
}

// Counts an idle poll and ends a program that has waited too long.
void count_idle_poll(bool counts) {
  Machine& m = machine();
  if (m.now_us - m.last_input_us >= kIdleLimitUs) throw ProgramExit{-1};
  if (counts && ++m.idle_polls >= kIdlePollLimit) throw ProgramExit{-1};
}

// One step of waiting: on to the next event or tick boundary.
void wait_step() {
  Machine& m = machine();
  count_idle_poll(m.script.empty());
  uint64_t target = tick_time(tick_index(m.now_us) + 1);
  if (!m.script.empty()) target = std::min(target, std::max(m.script.front().at_us, m.now_us));
  advance_to(target);
  deliver_due();
}

}  // namespace
}  // namespace headless::detail

namespace headless {

void key_at(uint32_t ms, uint8_t ascii, uint8_t scan) {
  detail::Event e = detail::event_at(ms, detail::Event::Kind::Key);
  e.key = pc::KeyStroke{ascii, scan};
  detail::add_event(e);
}

void text_at(uint32_t ms, std::string_view text) {
  for (char c : text) key_at(ms, static_cast<uint8_t>(c), 0);
}

void mouse_move_at(uint32_t ms, int x, int y) {
  detail::Event e = detail::event_at(ms, detail::Event::Kind::Move);
  e.x = x;
  e.y = y;
  detail::add_event(e);
}

void left_press_at(uint32_t ms) { detail::add_event(detail::event_at(ms, detail::Event::Kind::LeftPress)); }

void right_press_at(uint32_t ms) { detail::add_event(detail::event_at(ms, detail::Event::Kind::RightPress)); }

void set_mouse_buttons(int buttons) { detail::machine().buttons = buttons < 0 ? 0 : buttons; }

int mouse_hide_counter() { return detail::machine().hide_counter; }

}  // namespace headless

namespace pc {

bool key_test(KeyStroke& key) {
  headless::detail::Machine& m = headless::detail::machine();
  headless::detail::deliver_due();
  if (m.keys.empty()) headless::detail::wait_step();
  if (m.keys.empty()) return false;
  key = m.keys.front();
  return true;
}

KeyStroke key_read() {
  headless::detail::Machine& m = headless::detail::machine();
  headless::detail::deliver_due();
  while (m.keys.empty()) headless::detail::wait_step();
  KeyStroke key = m.keys.front();
  m.keys.pop_front();
  return key;
}

bool console_read(uint8_t& ch) {
  headless::detail::Machine& m = headless::detail::machine();
  if (m.scan_pending) {
    m.scan_pending = false;
    ch = m.pending_scan;
    return true;
  }
  headless::detail::deliver_due();
  if (m.keys.empty()) {
    headless::detail::count_idle_poll(true);
    return false;
  }
  KeyStroke key = m.keys.front();
  m.keys.pop_front();
  ch = key.ascii;
  if (key.ascii == 0) {
    m.scan_pending = true;
    m.pending_scan = key.scan;
  }
  return true;
}

int mouse_reset() {
  headless::detail::Machine& m = headless::detail::machine();
  if (m.buttons == 0) return 0;
  m.hide_counter = -1;
  m.presses = {};
  return m.buttons;
}

void mouse_show() {
  headless::detail::Machine& m = headless::detail::machine();
  if (m.hide_counter < 0) ++m.hide_counter;
}

void mouse_hide() { --headless::detail::machine().hide_counter; }

void mouse_position(int& x, int& y) {
  headless::detail::deliver_due();
  x = headless::detail::machine().mouse_x;
  y = headless::detail::machine().mouse_y;
}

int mouse_presses(int button) {
  headless::detail::Machine& m = headless::detail::machine();
  if (button < 0 || button > 1) return 0;
  headless::detail::deliver_due();
  int count = m.presses[button];
  m.presses[button] = 0;
  return count;
}

}  // namespace pc
