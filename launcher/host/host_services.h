// The launcher's services on the host: terminal, DOS namespace, child processes.
//
// The host's own rules on top of what DOS does: whatever the name of a
// batch file resolves to runs only when it is the user's own file that
// nobody else can change; every other program the step list starts (the
// menu shell among them) and the command interpreter run only when the
// session's rule lets them (path_trust: others cannot replace them, and in a
// locked session the user cannot either); a menu shell that cannot start
// (it ends with a non-zero exit code) stops the launcher; an ending signal
// stops it after the child it passed the signal to has ended; an
// interpreter that cannot be started or is not run is named on the screen.
// What the shell writes on standard error is kept, since the launcher's
// next steps clear the screen, and is told again when the launcher ends.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "launcher/host/launch_log.h"
#include "launcher/host/terminal.h"
#include "launcher/runtime/services.h"
#include "platform/host/host_process.h"
#include "platform/host/session_lock.h"

namespace launcher {

class HostServices final : public launcher::Services {
 public:
  // program is the launcher's own path as started; tail its command line
  // after the name; interpreter the default command interpreter's host path;
  // shell_tail the argument characters the step list starts the menu shell
  // with; session whether this session is locked.
  HostServices(Terminal& terminal, std::string program, std::string tail, std::string interpreter,
               std::string shell_tail, const LaunchLog& log, host::session_lock::Session session);

  void clear_screen() override { terminal_.clear_screen(); }
  void place_cursor(int row, int col) override { terminal_.place_cursor(row, col); }
  void bell() override { terminal_.bell(); }
  void backspace() override { terminal_.backspace(); }
  void carriage_return() override { terminal_.carriage_return(); }
  void line_feed() override { terminal_.line_feed(); }
  void put_char(uint8_t ch) override { terminal_.put_char(ch); }
  void write_output(std::string_view bytes) override { terminal_.write_output(bytes); }
  bool read_key(std::string_view prompt) override { return terminal_.read_key(prompt); }

  bool environment_entry(std::size_t index, std::string_view& entry) override;
  std::string_view program_path() override { return program_; }
  std::string_view command_tail() override { return tail_; }

  bool file_exists(std::string_view name) override;
  int current_drive() override;
  void select_drive(int drive) override;
  void current_dir(int drive, core::Text& path) override;
  bool path_folder(std::size_t index, core::Text& folder) override;
  bool bare_program_exists(std::string_view path) override;

  launcher::Started run_direct(std::string_view path, std::string_view args, uint8_t& exit_code) override;
  launcher::Started run_interpreter(std::string_view comspec, std::string_view args) override;
  bool program_may_run(std::string_view name, std::string_view path) override;
  bool stop_requested() override;

  // Why the menu shell could not start; "" when it did (or never ran).
  const std::string& shell_failure() const { return shell_failure_; }
  // Why a program of the step list other than a launch batch was not run
  // (the launcher ends); "" when none was refused.
  const std::string& refusal() const { return refusal_; }
  bool shell_ran() const { return shell_ran_; }
  // The menu shell ended, at some run, saying that it had no menu it could read.
  bool shell_showed_no_menu() const { return shell_showed_no_menu_; }
  // What the menu shell wrote on standard error in this session (bounded).
  const host::KeptOutput& shell_error_output() const { return shell_error_output_; }

 private:
  bool run(const std::string& host, std::string_view first, std::string_view second, uint8_t& exit_code, int& start_error,
           host::KeptOutput* error_output = nullptr);
  std::string interpreter_path(std::string_view comspec);
  void interpreter_failed(std::string_view comspec, const std::string& host, int start_error);
  void tell_until_key(const std::string& line);
  void launch_ended(bool ran, uint8_t exit_code);

  Terminal& terminal_;
  std::string program_;
  std::string tail_;
  std::string interpreter_;
  std::string shell_tail_;
  std::vector<std::string> path_folders_;  // by the host's PATH rule (host::path_folders)
  const LaunchLog& log_;
  host::session_lock::Session session_;

  bool shell_ran_ = false;
  bool shell_showed_no_menu_ = false;
  std::string shell_failure_;
  std::string refusal_;
  host::KeptOutput shell_error_output_;
  bool interpreter_named_ = false;  // the failing interpreter was named since the shell last ran
  bool launching_ = false;          // the next child runs the launch batch
  Launch launch_;
  std::chrono::steady_clock::time_point launch_start_;
};

}  // namespace launcher
