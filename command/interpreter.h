// The command interpreter: one command line, a batch file line by line, or
// lines typed at its prompt. There are no pipes and no redirection: "|",
// "<" and ">" are ordinary characters, and the first word of a line alone
// names what runs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cmd {

class Interpreter {
 public:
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

  bool echo_ = true;
  bool exit_requested_ = false;
  int status_ = 0;      // exit code of the last command
  int errorlevel_ = 0;  // exit code of the last program, for "if errorlevel"
  int depth_ = 0;       // batch files running inside one another
};

}  // namespace cmd
