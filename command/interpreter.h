// The command interpreter: one command line, a batch file line by line, or
// lines typed at its prompt. There are no pipes and no redirection: "|",
// "<" and ">" are ordinary characters, and the first word of a line alone
// names what runs.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/host/session_lock.h"
#include "platform/host/system_log.h"

namespace cmd {

// What it finds for a command runs only when the session's rule lets it
// (path_trust: nobody but root and the user can replace it, in a locked
// session nobody but root); a locked session also looks for a name without
// a folder along PATH alone. In a locked session the launch batch in the
// hand-off folder (MENUTEMP) runs by the launcher's rule for it, the user's
// own that nobody else can change, and the menu editor's link there when
// the file it names passes the locked rule. What is not run gets one line
// ("<file>: not run: <reason>"), a line in the launch log, exit code 1, and
// inside the launch batch without a pause marker a key is waited for, as
// the menu would cover the line at once.
class Interpreter {
 public:
  // line_bound: the most batch lines this interpreter runs in all, after
  // which every batch stops (for a fuzzer, whose inputs must end); 0, as
  // tavcmd runs, sets no bound: a batch may loop for ever, as on DOS.
  explicit Interpreter(host::session_lock::Session session = {}, host::SystemLog log = {}, std::size_t line_bound = 0)
      : session_(session), log_(std::move(log)), line_bound_(line_bound) {}

  int run_line(std::string_view line);  // one command line as given after /C; the exit code
  int run_batch_file(std::string_view dos_name, const std::vector<std::string>& args);  // the exit code
  int run_prompt();                     // reads lines from standard input until its end or "exit"

 private:
  struct Batch {
    std::vector<std::string> lines;
    std::size_t next = 0;
    std::vector<std::string> params;  // %0 (the path as named) and the arguments
    bool stop = false;
  };

  struct Builtin;
  static const Builtin kBuiltins[];  // the built-in commands by name

  void execute(std::string_view raw, Batch* batch);      // expands, echoes and runs one line
  void dispatch(std::string_view line, Batch* batch);    // runs one expanded line
  void run_batch(const std::string& host_path, std::vector<std::string> params);
  void run_external(std::string_view word, std::string_view rest);
  std::string refusal_of(const std::string& host_path) const;  // "" when the file may run
  void refuse(const std::string& host_path, const std::string& reason);
  bool in_hand_off_folder(const std::string& host_path, std::string_view name) const;
  std::string prompt() const;                           // "C:\DIR>"

  void do_echo(std::string_view rest);
  void do_echo_text(std::string_view text);
  void do_cd(std::string_view rest);
  void do_drive(char letter);
  void do_del(std::string_view rest);
  void do_if(std::string_view rest, Batch* batch);
  void do_goto(std::string_view rest, Batch* batch);
  void do_pause(std::string_view rest);
  bool delete_matching(std::string_view target);          // false when nothing matched

  host::session_lock::Session session_;
  host::SystemLog log_;
  bool in_launch_batch_ = false;  // the launch batch runs, directly or through batches it calls
  bool echo_ = true;
  bool exit_requested_ = false;
  int status_ = 0;      // exit code of the last command
  int errorlevel_ = 0;  // exit code of the last program, for "if errorlevel"
  int depth_ = 0;       // batch files running inside one another
  std::size_t line_bound_;
  std::size_t lines_run_ = 0;
};

}  // namespace cmd
