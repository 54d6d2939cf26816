// Writing and removing the hand-off files.
#include "shell/handoff.h"

#include "platform/pc.h"
#include "shell/state.h"
#include "toolkit/helpers.h"
#include "toolkit/screen.h"

namespace shell {

namespace {

constexpr std::string_view kWriteFailed = " Cannot write the hand-off files... See your network administrator. ";

int16_t Create(tk::LineWriter& writer, std::string_view name) {
  core::Text path;
  if (!JoinPath(state.temp_dir, name, path)) return 3;
  return writer.create(path.view(), pc::Access::Private);
}

void WriteScrambled(tk::LineWriter& writer, const core::Text& text, bool& failed) {
  core::Text copy = text;
  Scramble(copy, state.key.view());
  if (writer.write_line(copy.view()) != 0) failed = true;
}

void DeleteNamed(std::string_view name) {
  core::Text path;
  int16_t status;
  if (JoinPath(state.temp_dir, name, path)) tk::DeleteFile(path.view(), status);
}

}  // namespace

void DeleteTempFile(std::string_view name) {
  core::Text path, answer;
  if (!JoinPath(state.temp_dir, name, path)) return;
  tk::FILEXST(path.view(), answer);
  int16_t status;
  if (answer == "Y") tk::DeleteFile(path.view(), status);
}

void DeleteHandOffFiles() {
  DeleteTempFile(kBatchFile);
  DeleteTempFile(kReturnFile);
}

void HandOff::open() {
  if (Create(batch_, kBatchCreateName) != 0) failed_ = true;
  if (Create(state_, kReturnCreateName) != 0) failed_ = true;
}

void HandOff::batch_line(std::string_view line) {
  if (!failed_ && batch_.write_line(line) != 0) failed_ = true;
}

void HandOff::return_state() {
  tk::STRIP(state.menu_name);
  tk::STRIP(state.menu_title);
  if (failed_) return;
  WriteScrambled(state_, state.menu_name, failed_);
  WriteScrambled(state_, state.menu_title, failed_);
  WriteScrambled(state_, state.home_drive, failed_);
  WriteScrambled(state_, state.home_dir, failed_);
}

void HandOff::pause_marker() {
  if (failed_) return;
  paused_ = true;
  tk::LineWriter marker;
  if (Create(marker, kPauseFile) != 0 || marker.close() != 0) failed_ = true;
}

bool HandOff::finish() {
  if (batch_.close() != 0) failed_ = true;
  if (state_.close() != 0) failed_ = true;
  if (failed_) {
    DeleteNamed(kBatchFile);
    DeleteNamed(kReturnFile);
  }
  // A marker that an earlier shell left and no launcher removed would make
  // this launch pause: only a launch that asks for the pause keeps one.
  if (failed_ || !paused_) DeleteNamed(kPauseFile);
  return !failed_;
}

void HandOffFailed() {
  tk::CLEARLIN(25);
  TimedMessage(kWriteFailed, 5);
  HidePointer();
  tk::RestoreScreen(state.covered_screen);
  ShowPointer();
}

void EndAfterHandOff() {
  HidePointer();
  tk::ClockSwitch(0);
  pc::program_exit(0);
}

}  // namespace shell
