// The one seam between Tavlo and the machine: what the DOS PC offered, no more.
//
// Everything above platform/ reaches the screen, the keyboard, the mouse, the
// speaker, the timer and DOS through these functions and nothing else. A
// backend (headless/, posix/, later dos/) implements all of them; the one a
// program uses is chosen when it is linked. Rows and columns are counted from
// 1. File names are DOS names (drive letter, "\" or "/", any letter case);
// the backend maps them onto its own file system. Status values are the DOS
// error codes named by `Status` below. No function asks the user anything or
// stops the program on an error.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/text.h"

namespace pc {

// ---- DOS status values: what every file, drive and directory call returns ----

enum Status : int16_t {
  kOk = 0,
  kFileNotFound = 2,
  kPathNotFound = 3,
  kTooManyOpenFiles = 4,
  kAccessDenied = 5,
  kInvalidHandle = 6,
  kInvalidFormat = 11,   // a file that is not of the form its reader takes
  kInvalidDrive = 15,
  kNotSameDevice = 17,
  kNoMoreFiles = 18,
  // Critical device errors: the guard turns critical error d into 19 + d.
  kWriteProtected = 19,  // also a read-only file system
  kDriveNotReady = 21,
  kWriteFault = 29,      // also a full disk
  kReadFault = 30,
  kGeneralFailure = 31,
  kFileExists = 80,      // no new file could be made under the names tried
};
constexpr int16_t kCriticalErrorBase = kWriteProtected;  // status of critical error 0

// ---- video: page 0 of the 80 x 25 text screen ----
//
// Cells written into video_memory() become visible at the latest at the
// next poll or wait. On DOS the page lives in the program's own segment
// and its changed cells are copied to display memory, always with the
// mouse pointer hidden (so the pointer never leaves a stale cell), at
// fixed points: every key test and read, console read, retrace wait and
// tone wait, every cursor change, before the pointer is shown, around the
// BIOS scroll, and at the program's end. Cells that the tick hook writes
// appear from the tick itself; only while the pointer shows and the
// program is inside a BIOS, DOS or mouse driver call do they wait for the
// copy that follows that call.

constexpr int kRows = 25;
constexpr int kCols = 80;
constexpr int kCells = kRows * kCols;
constexpr int kVideoBytes = kCells * 2;

enum class Adapter : uint8_t { Colour, Mono };

uint8_t* video_memory();                     // the 4,000 bytes of page 0: character, attribute per cell, row by row
// Mono: the display is in the monochrome text mode (7, a monochrome or
// Hercules adapter), which shows attributes as bright, underlined or
// reversed only. Colour otherwise, also on a terminal without colours,
// which shows the colour attributes the way a monochrome display would.
Adapter adapter();
void cursor_place(int row, int col);         // moves the text cursor of page 0
void cursor_position(int& row, int& col);    // where the text cursor of page 0 stands
void cursor_shape(bool visible, int first_line, int last_line);  // visibility and scan lines (6 to 7: underline)
void bios_scroll_up(int top, int left, int bottom, int right, int lines, uint8_t fill);  // lines 0 blanks the rectangle in fill
void retrace_blocks(int blocks);             // waits blocks x 25 horizontal retraces (about 0.8 ms each)

// ---- keyboard ----

struct KeyStroke {
  uint8_t ascii;  // the key's character, 0 for keys without one
  uint8_t scan;   // the PC BIOS scan code (the extended code when ascii is 0)
};

bool key_test(KeyStroke& key);               // the oldest waiting keystroke, not removed; false when none (the host sleeps first until input or something is due)
KeyStroke key_read();                        // removes and returns the oldest keystroke, waiting for one when none is there
bool console_read(uint8_t& ch);              // DOS direct console input without echo or wait: next byte (an extended key gives 0, then its scan code); false when none

// ---- mouse (driver units: 8 per cell, x 0 to 639, y 0 to 199) ----

int mouse_reset();                           // number of buttons, 0 when there is no mouse; leaves the pointer hidden
void mouse_show();                           // raises the hide counter towards 0; the pointer shows at 0
void mouse_hide();                           // lowers the hide counter; the pointer hides
void mouse_position(int& x, int& y);         // the pointer's current position
int mouse_presses(int button);               // presses of button 0 (left) or 1 (right) since its last query; resets that count

// ---- speaker ----

// A tone's length in ten-thousandths of a timer tick: every length the
// system plays (2 ticks, f / 10000 ticks for f Hz) is exact in it, and no
// backend needs floating point to time it.
struct ToneLength {
  uint32_t ten_thousandths;
};
constexpr uint32_t kToneLengthPerTick = 10000;
constexpr ToneLength tone_ticks(uint16_t ticks) { return ToneLength{ticks * kToneLengthPerTick}; }

void speaker_tone(uint16_t hertz, ToneLength length);  // waits for the previous tone to end, starts this one and returns

// ---- timer ----

constexpr float kTicksPerSecond = 18.2065f;
using TickHandler = void (*)();

uint32_t ticks_since_midnight();             // timer ticks since midnight, 18.2065 a second
TickHandler tick_hook();                     // the handler the timer tick calls now (nullptr: none)
void set_tick_hook(TickHandler handler);     // the timer tick calls handler once per tick from now on; no quiet ticks declared
uint32_t monotonic_ms();                     // milliseconds of a clock that never jumps; wraps after 49 days
void wake_by(uint32_t deadline_ms);          // hint: the caller wants to look again by this monotonic_ms time even without input (the earliest one still to come counts; extra wake-ups are harmless)
void tick_hook_quiet(uint16_t ticks);        // hint: the installed handler shows nothing for the next ticks (at most 255), so they may come late, one call each; set_tick_hook clears it

// ---- DOS: date, environment, command line, process ----

struct Date {
  int16_t year;   // four digits
  int16_t month;  // 1 to 12
  int16_t day;    // 1 to 31
};

Date system_date();                          // today's date
bool env_get(std::string_view name, core::Text& value);  // the value of the variable with exactly this name; false when unset
void command_tail(core::Text& tail);         // the text that followed the program name, as typed (leading blank kept)
[[noreturn]] void program_exit(uint8_t code);  // ends the program; the backend puts the machine back as it found it
// On DOS a Ctrl-Break or Ctrl-C that DOS reports ends the program at its
// next key poll, through program_exit(0); the tick hook and the speaker are
// put back on every way out.

// The program could not start, for this reason (one line for whoever set the
// machine up, no line end), and ends. The host puts the terminal back, writes
// the program's name and the reason on standard error and ends with exit
// code 1; DOS shows nothing beyond what is on the screen and ends with 0.
[[noreturn]] void program_fail(std::string_view reason);
// A hint for whoever set the machine up (one line, no line end), given when
// the program ends however it ends: on the host on standard error, with the
// program's name, once the terminal is put back; on DOS nothing.
void program_hint(std::string_view hint);
// The exit code of a program that ran to its end without doing its work, for
// a reason it showed on its screen and gave as a hint (the shell with no menu
// it could read): on the host one of its own, which tells the launcher that
// the session showed no menu; on DOS 0, as every program there ends.
uint8_t unfinished_exit_code();

// ---- DOS: files, drives, directories ----

using FileHandle = int16_t;

enum FileAttr : uint8_t {
  kAttrReadOnly = 0x01,
  kAttrHidden = 0x02,
  kAttrSystem = 0x04,
  kAttrDirectory = 0x10,
};

enum class Access : uint8_t {
  Shared,   // an ordinary file, readable by others as the system's defaults allow
  Private,  // readable and writable by the user alone (hand-off files)
};

// Why the file cannot be read whole as a file of at most most_bytes, as a
// short text for a hint ("permission denied", "not a regular file", "longer
// than 5712 bytes", "no such folder"); "" when it can be, or when it is
// simply not there in a folder that is. On DOS always "": DOS gives no hints.
void read_problem(std::string_view name, uint32_t most_bytes, core::Text& reason);
[[nodiscard]] Status file_open_read(std::string_view name, FileHandle& handle);  // open for reading, others may read and write (deny none); only a file: a device (also DOS's CON, AUX, NUL...), on the host a FIFO, a socket, a folder too: kAccessDenied
[[nodiscard]] Status file_create(std::string_view name, Access access, FileHandle& handle);  // create or truncate, open for writing
// DOS create unique file: a new file, in the folder of `replaces`, under a
// name the backend chooses (eight digits and ".$$$" on the host), so that
// the content for `replaces` can be written in full before it takes that
// name. It is always made new: an entry that is there already, a link
// included, is never opened or followed. name receives its DOS name. On the
// host it may be read and written as `replaces` may (its permission bits),
// or as access says when there is no such file, and the backend deletes it
// when a signal ends the program while it still has this name, that is
// before file_rename or file_delete took it.
[[nodiscard]] Status file_create_temp(std::string_view replaces, Access access, FileHandle& handle, core::Text& name);
[[nodiscard]] Status file_read(FileHandle handle, void* buffer, uint16_t size, uint16_t& got);  // got 0 at the end of the file
[[nodiscard]] Status file_write(FileHandle handle, const void* buffer, uint16_t size);  // all bytes or an error (a full disk is 29)
[[nodiscard]] Status file_close(FileHandle handle);
[[nodiscard]] Status file_delete(std::string_view name);
// Replaces an existing target in one step. DOS cannot rename onto an
// existing name: there the target is deleted only once the new file is
// complete, and the rename follows at once; a failure between the two
// leaves the new file under its own name and no target.
[[nodiscard]] Status file_rename(std::string_view from, std::string_view to);
[[nodiscard]] Status find_first(std::string_view pattern, uint8_t attributes);  // 0 when an entry matches (wildcards allowed; only normal and read-only files unless attributes admit more), else 2, 3 or 18

int current_drive();                         // 0 for A
void select_drive(int drive);                // 0 for A; a drive that does not exist changes nothing
[[nodiscard]] Status current_dir(int drive, core::Text& path);  // drive 0 = current, 1 = A; path without drive and leading "\" ("" in the root)
[[nodiscard]] Status change_dir(std::string_view path);   // makes the directory current on its drive
[[nodiscard]] Status make_dir(std::string_view path, Access access);
bool dir_others_can_write(std::string_view path);  // true when users other than this one may create files in the directory (DOS: never)
[[nodiscard]] Status private_temp_dir(core::Text& path);  // the user's own hand-off folder (created for the user alone when missing), as a DOS path; on DOS the root of the current drive, given as the empty text (callers append a backslash)

}  // namespace pc
