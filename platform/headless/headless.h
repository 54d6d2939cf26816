// The headless machine: what tests see and steer behind the seam of pc.h.
//
// An in-memory 80 x 25 screen read cell by cell, a script of keystrokes and
// mouse events each due at a virtual time, virtual time that moves only when
// the program polls or waits (so a 120-second idle wait takes no real time),
// recorded tones, a selectable adapter kind, and files in a real temporary
// folder behind the DOS namespace that the terminal backend uses too.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc.h"

namespace headless {

struct Cell {
  uint8_t ch;
  uint8_t attr;
};

struct Tone {
  uint16_t hertz;
  float ticks;
  uint32_t start_ms;  // virtual time the tone started
};

// Thrown by pc::program_exit on the headless machine; run() catches it.
// The machine also throws ProgramExit{-1} to stop a program that would wait
// for ever: after 24 virtual hours without input, or after 10 million polls
// in a row that found nothing with no scripted event left (console_read,
// which never moves time, counts even while events are still to come).
struct ProgramExit {
  int code;
};

// A fresh machine: blank screen (blanks in attribute 7), cursor at (1, 1),
// no keys, virtual time 0 at 08:00:00 on 1993-12-25, colour adapter, a mouse
// with two buttons at (0, 0), no tones, empty environment and command tail,
// drive C: mapped to a new empty temporary folder with C:\ current. The
// previous machine's folder is removed (the last one when the process ends).
// The private hand-off folder of pc::private_temp_dir is C:\TEMP, and
// directory changes never move the test process itself.
void reset();

// ---- screen ----
Cell cell(int row, int col);                  // rows and columns from 1
std::string row_text(int row);                // the 80 characters of a row (CP437 bytes as they are)
std::string dump();                           // 25 rows of row_text, each ending in "\n"
void set_adapter(pc::Adapter kind);
void cursor(int& row, int& col, bool& visible);

// ---- script (times are virtual milliseconds since reset) ----
// Events become input when their time is due; events of one time keep the
// order in which they were given. The keyboard buffer has no 15-key limit.
// A key poll that finds nothing moves time on to the next event or the next
// tick boundary, whichever comes first; console_read never moves time.
void key_at(uint32_t ms, uint8_t ascii, uint8_t scan);  // the keystroke becomes waiting at ms
void text_at(uint32_t ms, std::string_view text);       // each character as a keystroke (scan 0) at ms
void mouse_move_at(uint32_t ms, int x, int y);          // driver units
void left_press_at(uint32_t ms);
void right_press_at(uint32_t ms);
void set_mouse_buttons(int buttons);                    // 0: no mouse driver
int mouse_hide_counter();                               // 0 shown, below 0 hidden

// ---- time ----
uint32_t now_ms();
void advance(uint32_t ms);                              // moves virtual time on, running tick hooks due
uint16_t quiet_ticks();                                 // what the tick handler last gave tick_hook_quiet (0 since set_tick_hook); time still runs every tick
void set_time_of_day(int hours, int minutes, int seconds, int hundredths = 0);  // at the current virtual time
void set_date(int year, int month, int day);

// ---- sound ----
const std::vector<Tone>& tones();

// ---- DOS side ----
void set_env(std::string_view name, std::string_view value);
void unset_env(std::string_view name);
void set_command_tail(std::string_view tail);
std::string host_root();                                // host folder behind drive C:
std::string host_path(std::string_view dos_name);       // host path of a DOS name (need not exist)
void map_drive(char letter, std::string host_folder);   // another drive letter onto a host folder

// ---- faults in the file services ----
// File operations (open, create, read, write, close, delete, rename,
// find_first, make_dir) are counted from reset or from the last call of
// fail_file_operation. The n-th operation from that call on (1 the next
// one) fails with status and does nothing else (a failed close still
// releases its handle); n 0 fails none and only restarts the count.
void fail_file_operation(uint32_t n, pc::Status status);
uint32_t file_operations();                             // operations counted since then
// The operation that failed, such as "write C:\TEMP\$$menu$$.bat" (a handle
// named by the file it was opened on); empty while none has failed.
std::string failed_operation();

// Runs a program's entry point until it returns or calls pc::program_exit
// or pc::program_fail; gives its exit code (1 after program_fail, as on the
// host).
int run(int (*program_main)());
std::string failure();                                  // the reason given to pc::program_fail; empty when none
const std::vector<std::string>& hints();                // the texts given to pc::program_hint, in order

}  // namespace headless
