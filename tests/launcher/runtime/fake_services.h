// Services in memory: an 80 x 25 terminal model, a file table, an
// environment, and a record of the child programs started, each with a
// scripted effect.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "launcher/runtime/services.h"

namespace player_test {

// One child program the run time started.
struct Child {
  bool interpreter;     // started as the command interpreter
  std::string program;  // the full path (COMSPEC's value for the interpreter)
  std::string args;     // the argument characters as handed over
};

class FakeServices : public launcher::Services {
 public:
  FakeServices();

  // ---- the terminal model (a device that wraps lazily, like a terminal) ----
  std::string row(int r) const;          // the 80 characters of a row
  std::string screen() const;            // rows without trailing blanks, each with "\n", trailing empty rows left off
  int cursor_row = 0, cursor_col = 0;
  std::string transcript;                // every byte written, screen writer and standard output alike
  int bells = 0, clears = 0, keys_read = 0;
  bool keys_come = true;                 // false: input has ended, read_key finds no key
  std::function<void(FakeServices&)> on_key;  // called for every key read

  // ---- files: full DOS names, compared in capitals ----
  void add_file(std::string name);
  void remove_file(const std::string& name);
  bool has_file(const std::string& name) const;
  std::set<std::string> bare;            // full names of programs without extension
  std::set<std::string> refused;         // full names of found programs the machine will not run
  std::vector<std::string> may_run_asked;  // "name -> found path" for each program_may_run
  int drive = 2;                         // C:
  std::string directory;                 // current directory of C: ("" the root)
  std::vector<std::string> probes;       // every name file_exists was asked about

  // ---- environment and command line ----
  std::vector<std::string> environment;  // "NAME=value" entries
  void set_env(const std::string& name, const std::string& value);
  std::string program = "C:\\MENU\\TAVLOOP.COM";
  std::string tail;

  // ---- children ----
  std::vector<Child> children;
  uint8_t next_exit_code = 0;
  bool interpreter_starts = true;        // false: the command interpreter cannot be started
  bool stop = false;                     // what stop_requested answers
  // Called for every child after it is recorded; the default is interpret.
  std::function<void(FakeServices&, const Child&)> on_child;
  // The stand-in command interpreter: "/C DEL name" deletes the file,
  // "/C path args" runs a batch through on_batch.
  static void interpret(FakeServices& f, const Child& c);
  // Called for every batch run through the interpreter ("/C path args").
  std::function<void(FakeServices&, const std::string& path)> on_batch;

  std::string canonical(std::string name) const;  // drive, current directory, capitals, "\" separators

  // Services
  void clear_screen() override;
  void place_cursor(int row, int col) override;
  void bell() override { ++bells; }
  void backspace() override;
  void carriage_return() override;
  void line_feed() override;
  void put_char(uint8_t ch) override;
  void write_output(std::string_view bytes) override;
  bool read_key(std::string_view prompt) override;
  bool environment_entry(std::size_t index, std::string_view& entry) override;
  std::string_view program_path() override { return program; }
  std::string_view command_tail() override { return tail; }
  bool file_exists(std::string_view name) override;
  int current_drive() override { return drive; }
  void select_drive(int d) override { drive = d; }
  void current_dir(int d, core::Text& path) override;
  bool path_folder(std::size_t index, core::Text& folder) override;
  bool bare_program_exists(std::string_view path) override;
  launcher::Started run_direct(std::string_view path, std::string_view args, uint8_t& exit_code) override;
  launcher::Started run_interpreter(std::string_view comspec, std::string_view args) override;
  bool program_may_run(std::string_view name, std::string_view path) override;
  bool stop_requested() override { return stop; }

 private:
  void line_down();
  std::vector<std::string> cells_;
  bool pending_wrap_ = false;
  std::set<std::string> files_;
};

}  // namespace player_test
