// Inside the headless machine: its whole state and the one clock that moves it.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/pc.h"

namespace headless::detail {

// One scripted input event, due at a virtual time.
struct Event {
  enum class Kind : uint8_t { Key, Move, LeftPress, RightPress };
  uint64_t at_us;
  Kind kind;
  pc::KeyStroke key;
  int x, y;
};

struct Machine {
  // screen
  std::array<uint8_t, pc::kVideoBytes> video{};
  pc::Adapter adapter = pc::Adapter::Colour;
  int cursor_row = 1, cursor_col = 1;
  bool cursor_visible = true;
  int cursor_first = 6, cursor_last = 7;

  // time: virtual microseconds since reset; the time of day is base_ticks at
  // virtual tick base_index
  uint64_t now_us = 0;
  uint64_t base_ticks = 0;
  uint64_t base_index = 0;
  pc::TickHandler hook = nullptr;
  uint16_t quiet_ticks = 0;  // the handler's last tick_hook_quiet since set_tick_hook
  bool in_hook = false;

  // keyboard and script
  std::vector<Event> script;  // in order of due time, equal times in the order given
  std::deque<pc::KeyStroke> keys;
  bool scan_pending = false;  // console_read gave 0 and owes the scan code
  uint8_t pending_scan = 0;
  uint64_t last_input_us = 0;
  uint64_t idle_polls = 0;

  // mouse
  int buttons = 2;
  int hide_counter = -1;
  int mouse_x = 0, mouse_y = 0;
  std::array<int, 2> presses{};

  // speaker
  std::vector<Tone> tones;
  uint64_t tone_end_us = 0;

  // DOS side
  std::vector<std::pair<std::string, std::string>> env;
  pc::Date date{1993, 12, 25};
  std::string tail;
  std::string failure;             // the reason given to pc::program_fail
  std::vector<std::string> hints;  // the texts given to pc::program_hint
};

Machine& machine();

constexpr uint32_t kTicksPerDay = 1573040;

uint64_t tick_index(uint64_t us);      // virtual ticks passed at us
uint64_t tick_time(uint64_t index);    // the first microsecond of virtual tick index
void advance_to(uint64_t us);          // moves time on to us, calling the tick hook at every tick boundary passed
void reset_clock();                    // time 0 at 08:00:00, no hook
void reset_screen();                   // blank screen in attribute 7, cursor (1, 1) shown
void reset_files();                    // a fresh temporary folder as drive C:
void reset_faults();                   // no planned fault, the operation count at 0

}  // namespace headless::detail
