// The player's lines in the launch log (platform/host/system_log.h): one
// when the session starts and when it ends, one for each launch, each
// launch batch and each other program it refuses, and each failure that
// stops it (at start, the shell's own start, or a shell that had no menu
// to show).
// A line is a word and NAME=VALUE fields; a value of outside text is
// quoted (host::quoted).
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "platform/host/system_log.h"

namespace launcher {

// What the hand-off files the shell left tell of a launch.
struct Launch {
  std::string menu;      // the menu file the entry was chosen in (line 1 of the return-state file)
  std::string folder;    // the menu folder it is in (MENUFILE)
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
  // Takes TAVLOG: false, with the reason in *error (which may be nullptr),
  // for any value but syslog (in any letter case).
  [[nodiscard]] bool configure(std::string* error);

  // The session starts: who, from where (the client address of
  // SSH_CONNECTION, "local" without one), the menu folder (MENUFILE), and
  // whether it is locked (TAVLOCK=Y). Its time is the start of the duration
  // session_ended gives.
  void session_started();
  // The session ends with the player's exit code, or by the ending signal
  // sig (0 when none came).
  void session_ended(int exit_code, int sig) const;
  void launch(const Launch& launch, int exit_code, double seconds) const;  // exit_code -1: it could not be started
  void refused(std::string_view batch, std::string_view reason) const;
  void refused_program(std::string_view program, std::string_view reason) const;
  // The player stops, or the shell showed no menu: reason, and the lines the
  // menu shell wrote on standard error in shell_said ("" for none).
  void failure(std::string_view reason, std::string_view shell_said = {}) const;

 private:
  host::SystemLog log_;
  std::string from_;  // "from=..." as the session lines give it
  std::chrono::steady_clock::time_point started_;
};

}  // namespace launcher
