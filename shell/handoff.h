// The hand-off files in the MENUTEMP directory: the launch batch, the
// return-state file and the pause marker, and their writer.
#pragma once

#include <string_view>

#include "toolkit/files.h"

namespace shell {

inline constexpr std::string_view kBatchFile = "$$MENU$$.BAT";     // tested, read and deleted under these names
inline constexpr std::string_view kReturnFile = "$RETURN$.FIL";
inline constexpr std::string_view kPauseFile = "$PAUSE$.FIL";
inline constexpr std::string_view kBatchCreateName = "$$menu$$.bat";  // created under these
inline constexpr std::string_view kReturnCreateName = "$return$.fil";
inline constexpr std::string_view kEditorFile = "TAVEDIT.EXE";        // the configuration program, beside them

// Line 3 of every launch batch: kLoadingEcho, the entry's text trimmed, kLoadingEnd.
inline constexpr std::string_view kLoadingEcho = "echo Loading ";
inline constexpr std::string_view kLoadingEnd = "...";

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
