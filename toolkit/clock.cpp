// The on-screen clock: a handler chained into the timer tick that rewrites a
// few cells with the time of day every few ticks while the clock is on.
#include "platform/pc.h"
#include "toolkit/reader.h"
#include "toolkit/screen.h"

namespace tk {

namespace {

// Half-ticks in an hour and a minute, and per second, as the divisions of
// the tick count use them.
constexpr uint32_t kHalfTicksPerHour = 32771;
constexpr uint32_t kHalfTicksPerMinute = 546;
constexpr uint32_t kHalfTicksPerSecond = 9;

struct Settings {
  bool hours24 = false;
  bool seconds = false;
  int length = 7;
  int suffix_at = 5;  // index of the suffix in the text, from 0
  int16_t interval = 9;
  int16_t row = 1;
  int16_t col = 71;
  uint8_t attr = 0x07;
};

struct State {
  bool on = false;
  int16_t countdown = 0;
  int32_t first_cell = 0;  // index of the clock's first cell in page 0, row by row from 0
  int length = 0;
  uint8_t attr = 0;
  pc::TickHandler previous = nullptr;
};

Settings settings;
State state;

void put_two_digits(char* at, uint32_t v) {
  at[0] = static_cast<char>('0' + v / 10);
  at[1] = static_cast<char>('0' + v % 10);
}

// Writes text into consecutive cells from the clock's first cell on: a clock
// placed near the end of a row goes on at the start of the next one. Cells
// outside page 0 are not written.
void write_cells(std::string_view text) {
  uint8_t* video = pc::video_memory();
  int32_t cell = state.first_cell;
  for (char ch : text) {
    if (cell >= 0 && cell < pc::kCells) {
      video[cell * 2] = static_cast<uint8_t>(ch);
      video[cell * 2 + 1] = state.attr;
    }
    ++cell;
  }
}

// Draws on the tick the countdown reaches 0. When the clock is the only
// handler, it tells the timer that the ticks before its next drawing show
// nothing, so an idle terminal need not wake for them; a handler chained
// before or after it may need every tick, so then it says nothing.
void tick() {
  if (state.previous) state.previous();
  if (--state.countdown == 0) {
    core::Text text;
    ClockText(pc::ticks_since_midnight(), text);
    write_cells(text);
    state.countdown = settings.interval;
  }
  if (!state.previous && pc::tick_hook() == tick) pc::tick_hook_quiet(static_cast<uint16_t>(state.countdown - 1));
}

}  // namespace

void ClockText(uint32_t ticks, core::Text& text) {
  uint32_t h = ticks / 2;
  uint32_t hours = h / kHalfTicksPerHour;
  uint32_t r = h % kHalfTicksPerHour;
  uint32_t minutes = r / kHalfTicksPerMinute;
  uint32_t seconds = settings.seconds ? (r % kHalfTicksPerMinute) / kHalfTicksPerSecond : 0;
  while (seconds >= 60) {
    seconds -= 60;
    ++minutes;
  }
  while (minutes >= 60) {
    minutes -= 60;
    ++hours;
  }
  if (hours >= 24) hours = 0;

  char area[10] = {'0', '0', ':', '0', '0', ':', '0', '0', ' ', ' '};
  if (!settings.hours24) {
    bool pm = hours >= 12;
    if (pm && hours != 12) hours -= 12;
    if (!pm && hours == 0) hours = 12;
    area[settings.suffix_at] = pm ? 'p' : 'a';
    area[settings.suffix_at + 1] = 'm';
  }
  put_two_digits(area, hours);
  if (area[0] == '0') area[0] = ' ';
  put_two_digits(area + 3, minutes);
  if (settings.seconds) put_two_digits(area + 6, seconds);
  text.assign(std::string_view(area, static_cast<std::size_t>(settings.length)));
}

void ClockSetup(int16_t hours24, int16_t seconds, int16_t interval, int16_t row, int16_t col, int16_t attr,
                int16_t) {
  settings.hours24 = hours24 != 0;
  settings.seconds = seconds != 0;
  settings.length = 10;
  settings.suffix_at = 8;
  if (!settings.seconds) {
    settings.length -= 3;
    settings.suffix_at = 5;
  }
  if (settings.hours24) settings.length -= 2;
  // A count below 1 would never reach 0 on its way down: it counts as unset.
  if (interval < 1) interval = 9;
  if (interval > 255) interval = 255;
  settings.interval = interval;
  if (row == 0 && col == 0) row = 1;
  settings.row = row;
  settings.col = col;
  settings.attr = static_cast<uint8_t>(attr);
}

void ClockSwitch(int16_t on) {
  if (on && ReaderMode()) return;  // the reader mode keeps the screen still
  if ((on != 0) == state.on) return;
  if (on) {
    int col = settings.col == 0 ? pc::kCols - settings.length : settings.col;
    state.first_cell = (int32_t(settings.row) - 1) * pc::kCols + (col - 1);
    state.length = settings.length;
    state.attr = settings.attr;
    state.countdown = 1;
    state.previous = pc::tick_hook();
    pc::set_tick_hook(tick);
    state.on = true;
    return;
  }
  state.on = false;
  pc::set_tick_hook(state.previous);
  state.previous = nullptr;
  char blanks[10] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  write_cells(std::string_view(blanks, static_cast<std::size_t>(state.length)));
}

}  // namespace tk
