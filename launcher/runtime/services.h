// The machine services the launcher's step list needs, as one interface.
//
// The run time in this folder decides what to do; a Services implementation
// does it on a real machine (launcher/host/) or in memory (tests). Rows and
// columns are counted from 0, as the step list counts them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/text.h"

namespace launcher {

// What became of a program that was found and handed over to be started.
enum class Started : uint8_t {
  Ran,      // the child ran to its end; its exit code was delivered
  Failed,   // the child could not be started; the step list goes on
};

class Services {
 public:
  // ---- the screen writer's device ----
  virtual void clear_screen() = 0;                  // every cell blank in attribute 7; the cursor stays
  virtual void place_cursor(int row, int col) = 0;  // moves the cursor
  virtual void bell() = 0;                          // sounds the bell; the cursor stays
  virtual void backspace() = 0;                     // cursor one column left, never past column 0
  virtual void carriage_return() = 0;               // cursor to column 0
  virtual void line_feed() = 0;                     // cursor one row down; at the last row the screen scrolls up
  virtual void put_char(uint8_t ch) = 0;            // ch in attribute 7 at the cursor, cursor one column on (past the last column the device wraps when the next character comes)

  // ---- standard output and the keyboard ----
  virtual void write_output(std::string_view bytes) = 0;  // the bytes as they are, on standard output
  // Writes prompt on standard output once a key typed from then on can no
  // longer be echoed, waits for one key without echo and discards it; false
  // when no key can come (end of input, or the machine stops the launcher).
  virtual bool read_key(std::string_view prompt) = 0;

  // ---- the launcher's own process ----
  virtual bool environment_entry(std::size_t index, std::string_view& entry) = 0;  // the index-th "NAME=value" entry; false past the last
  virtual std::string_view program_path() = 0;      // the launcher's own path, parameter 0
  virtual std::string_view command_tail() = 0;      // the launcher's command line after its name

  // ---- files and directories (DOS names) ----
  virtual bool file_exists(std::string_view name) = 0;      // a normal or read-only file matches name (wildcards allowed)
  virtual int current_drive() = 0;                          // 0 for A
  virtual void select_drive(int drive) = 0;                 // 0 for A
  virtual void current_dir(int drive, core::Text& path) = 0;  // drive 0 for A; without drive and leading "\" ("" in the root)
  // The index-th folder (from 0) that a name without a backslash is looked
  // for in, by this machine's PATH rule, as a DOS name ("" to pass it
  // over); false past the last. DOS: the folders of PATH separated by ";".
  virtual bool path_folder(std::size_t index, core::Text& folder) = 0;
  virtual bool bare_program_exists(std::string_view path) = 0;  // a program without extension that this machine runs as it is (false on DOS)

  // ---- child programs ----
  // Starts the program at path (a full DOS name) directly with args (the
  // argument characters, without count byte and CR) and waits for its end.
  virtual Started run_direct(std::string_view path, std::string_view args, uint8_t& exit_code) = 0;
  // Starts the command interpreter (comspec, empty when COMSPEC is not set)
  // with args (the argument characters, without count byte and CR) and waits.
  virtual Started run_interpreter(std::string_view comspec, std::string_view args) = 0;
  // True when the program found at path (a full DOS name, a .COM, .EXE or
  // .BAT file or a bare program) for the name the step list asked for may
  // be run; otherwise says why on the screen and the launcher ends. (DOS
  // runs whatever it finds.)
  virtual bool program_may_run(std::string_view name, std::string_view path) = 0;

  // ---- the machine's own end ----
  // True when the machine wants the launcher to end after the step that is
  // running (DOS: never).
  virtual bool stop_requested() = 0;

 protected:
  ~Services() = default;
};

}  // namespace launcher
