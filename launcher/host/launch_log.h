// The optional launch log. With TAVLOG=syslog the player writes one line
// through syslog(3) (ident "tavloop", facility user) for each launch, each
// launch batch it refuses and each failure that stops it (at start, or the
// shell's own start); with TAVLOG unset or empty it writes nothing. A line
// is a word and NAME=VALUE fields; a value of outside text is quoted, with
// \" and \\ inside and every byte outside 32 to 126 as \xHH.
#pragma once

#include <string>
#include <string_view>

namespace launcher_host {

// What the hand-off files the shell left tell of a launch.
struct Launch {
  std::string menu;      // the menu file the entry was chosen in (line 1 of the return-state file)
  std::string entry;     // the entry's text (line 3 of the launch batch)
  std::string command;   // the command line run (the batch's last line)
  std::string location;  // the drive and directory it runs in (lines 4 and 5 of a six-line batch)
};

// Reads the launch from the batch file at batch (a host path) and the
// return-state file in the hand-off folder menutemp (a DOS path); a part
// that cannot be read stays empty.
Launch read_launch(const std::string& batch, const std::string& menutemp);

class LaunchLog {
 public:
  // Takes TAVLOG: false, with the reason in error, for any value but syslog
  // (in any letter case).
  bool configure(std::string& error);

  void launch(const Launch& launch, int exit_code, double seconds) const;  // exit_code -1: it could not be started
  void refused(std::string_view batch, std::string_view reason) const;
  void failure(std::string_view reason) const;                            // the player stops: it or the shell cannot go on
  void shell_said(std::string_view text) const;                           // what the shell wrote on standard error (its hints), when anything

 private:
  void line(int priority, const std::string& text) const;
  bool on_ = false;
  std::string user_;  // "user=NAME", or "uid=N" when the user has no name
};

}  // namespace launcher_host
