// A private tmux server with one 80 x 25 pane for end-to-end tests of
// programs on the terminal backend. Every tmux call and every program the
// pane runs is bounded by timeout; the server is killed when the object goes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct Shell {
  int status;          // exit status as the shell reports it (128 + n for a signal)
  std::string output;  // standard output
};

Shell run(const std::string& command);           // runs a shell command (the caller bounds its programs with timeout)
std::string quoted(const std::string& text);     // text as one single-quoted shell word
std::string build_bin(const std::string& name);  // path of a program in the build's bin folder

class TmuxPane {
 public:
  explicit TmuxPane(const std::string& name);    // socket tavlo-<name>-<pid>-<nonce>; nothing runs yet
  ~TmuxPane();
  TmuxPane(const TmuxPane&) = delete;
  TmuxPane& operator=(const TmuxPane&) = delete;

  // Runs command in a fresh pane of 80 x 25, or of the size given.
  bool start(const std::string& command, const std::string& term = "tmux-256color", int cols = 80, int rows = 25);
  void keys(const std::vector<std::string>& names);  // tmux key names, sent in one go
  void literal(const std::string& bytes);            // bytes typed as they are
  std::string screen();                              // the pane's text, rows ending in "\n"
  std::string row_with_escapes(int row);             // one row (from 1) with its SGR colour codes
  bool wait_for(const std::string& text, int ms = 4000);  // polls the screen until text shows
  std::optional<std::string> wait_until(const std::function<bool(const std::string&)>& shows, int ms = 4000);  // the first capture that shows what is asked, so that every check reads that one picture
  std::string format(const std::string& variable);   // a tmux format variable of the pane, such as #{cursor_flag}
  void resize(int cols, int rows);

 private:
  std::string tmux(const std::string& args) const;   // the tmux command line for args on this server
  std::string target(const std::string& command) const;  // the command aimed at this object's own session
  std::string socket_;
};

}  // namespace e2e
