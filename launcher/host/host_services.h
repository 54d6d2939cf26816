// The launcher's services on the host: terminal, DOS namespace, child processes.
#pragma once

#include <string>

#include "launcher/host/terminal.h"
#include "launcher/runtime/services.h"

namespace launcher_host {

class HostServices final : public launcher::Services {
 public:
  // program is the launcher's own path as started; tail its command line
  // after the name; interpreter the default command interpreter's host path.
  HostServices(Terminal& terminal, std::string program, std::string tail, std::string interpreter);

  void clear_screen() override { terminal_.clear_screen(); }
  void place_cursor(int row, int col) override { terminal_.place_cursor(row, col); }
  void bell() override { terminal_.bell(); }
  void backspace() override { terminal_.backspace(); }
  void carriage_return() override { terminal_.carriage_return(); }
  void line_feed() override { terminal_.line_feed(); }
  void put_char(uint8_t ch) override { terminal_.put_char(ch); }
  void write_output(std::string_view bytes) override { terminal_.write_output(bytes); }
  void read_key() override { terminal_.read_key(); }

  bool environment_entry(std::size_t index, std::string_view& entry) override;
  std::string_view program_path() override { return program_; }
  std::string_view command_tail() override { return tail_; }

  bool file_exists(std::string_view name) override;
  int current_drive() override;
  void select_drive(int drive) override;
  void current_dir(int drive, core::Text& path) override;
  char path_list_separator() override { return ':'; }
  void path_folder(std::string_view entry, core::Text& folder) override;
  bool bare_program_exists(std::string_view path) override;

  launcher::Started run_direct(std::string_view path, std::string_view args, uint8_t& exit_code) override;
  void run_interpreter(std::string_view comspec, std::string_view args) override;
  bool batch_may_run(std::string_view path) override;

 private:
  bool run(const std::string& host, std::string_view first, std::string_view second, uint8_t& exit_code);
  std::string interpreter_path(std::string_view comspec);

  Terminal& terminal_;
  std::string program_;
  std::string tail_;
  std::string interpreter_;
};

}  // namespace launcher_host
