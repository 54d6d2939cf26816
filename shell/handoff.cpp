// Writing and removing the hand-off files.
#include "shell/handoff.h"

#include "platform/pc.h"
#include "shell/state.h"
#include "toolkit/helpers.h"
#include "toolkit/screen.h"

namespace shell {

namespace {

constexpr std::string_view kWriteFailed = " Cannot write the hand-off files... See your network administrator. ";

// Zero means the file was created. A path that cannot be joined gives a nonzero status too, so
// callers need only one test.
int16_t Create(tk::LineWriter& writer, std::string_view name) {
  core::Text path;
  if (!JoinPath(state.temp_dir, name, path)) return 3;
  return writer.create(path.view(), pc::Access::Private);
}

int16_t WriteScrambled(tk::LineWriter& writer, const core::Text& text) {
  core::Text copy = text;
  menu::Scramble(copy, state.key.view());
  return writer.write_line(copy.view());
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
  DeleteTempFile(menu::kBatchFile);
  DeleteTempFile(menu::kReturnFile);
}

void HandOff::note(int16_t status) {
  if (status_ == pc::kOk) status_ = status;
}

void HandOff::open() {
  note(Create(batch_, menu::kBatchCreateName));
  note(Create(state_, menu::kReturnCreateName));
}

void HandOff::batch_line(std::string_view line) {
  if (status_ == pc::kOk) note(batch_.write_line(line));
}

void HandOff::return_state() {
  tk::STRIP(state.menu_name);
  tk::STRIP(state.menu_title);
  for (const core::Text* line : {&state.menu_name, &state.menu_title, &state.home_drive, &state.home_dir})
    if (status_ == pc::kOk) note(WriteScrambled(state_, *line));
}

void HandOff::pause_marker() {
  if (status_ != pc::kOk) return;
  paused_ = true;
  tk::LineWriter marker;
  note(Create(marker, menu::kPauseFile));
  if (status_ == pc::kOk) note(marker.close());
}

int16_t HandOff::finish() {
  note(batch_.close());
  note(state_.close());
  if (status_ != pc::kOk) {
    DeleteNamed(menu::kBatchFile);
    DeleteNamed(menu::kReturnFile);
  }
  // A marker that an earlier shell left and no launcher removed would make
  // this launch pause: only a launch that asks for the pause keeps one.
  if (status_ != pc::kOk || !paused_) DeleteNamed(menu::kPauseFile);
  return status_;
}

void HandOffFailed(int16_t status) {
  core::Text detail;
  tk::WriteFailureDetail(state.temp_dir.view(), status, detail);
  tk::CLEARLIN(24);
  tk::CENTER(detail.view(), 24, state.colours.item);
  tk::CLEARLIN(25);
  TimedMessage(kWriteFailed, 5);
  HidePointer();
  tk::SCRREST(state.covered_screen, 0, 1);
  ShowPointer();
}

void EndAfterHandOff() {
  HidePointer();
  tk::ClockSwitch(0);
  pc::program_exit(0);
}

}  // namespace shell
