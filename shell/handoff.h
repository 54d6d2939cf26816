// Writing and removing the hand-off files (menu/handoff_files.h names them).
#pragma once

#include <string_view>

#include "menu/handoff_files.h"
#include "toolkit/files.h"

namespace shell {

void DeleteTempFile(std::string_view name);  // deleted when FILEXST says "Y"; status ignored
void DeleteHandOffFiles();                   // the launch batch, then the return-state file

// Writes the launch batch and the return-state file, each line followed by
// CR LF. Every write after the first failure is skipped; finish() gives its
// status.
class HandOff {
 public:
  void open();                                // creates both files, for the user alone
  void batch_line(std::string_view line);
  void return_state();                        // trims the current name and title; four scrambled lines
  void pause_marker();                        // creates the empty pause marker
  int16_t finish();                           // closes both; the status of the first failure (0: none), after which what was written is removed; without pause_marker removes a stale marker
 private:
  void note(int16_t status);                  // keeps the first failure's status
  tk::LineWriter batch_;
  tk::LineWriter state_;
  int16_t status_ = pc::kOk;
  bool paused_ = false;
};

// After a failed hand-off: a message on row 25 for up to 5 seconds, with the
// folder and DOS's reason (status) on row 24, then the screen as saved in
// the message copy before the hand-off began.
void HandOffFailed(int16_t status);
[[noreturn]] void EndAfterHandOff();         // pointer hidden, clock off, exit code 0; the screen stays

}  // namespace shell
