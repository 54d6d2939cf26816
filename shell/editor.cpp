// StartEditor: the configuration program's launch batch, or its message.
#include "shell/editor.h"

#include "shell/handoff.h"
#include "shell/state.h"
#include "toolkit/helpers.h"
#include "toolkit/screen.h"

namespace shell {

namespace {

constexpr std::string_view kNotAvailable =
    " Configuration Program not available... see your network administrator. ";
constexpr std::string_view kLoading = " Loading Configuration Program... ";

bool EditorPresent() {
  core::Text path, answer;
  if (!JoinPath(state.temp_dir, "TAVEDIT.EXE", path)) return false;
  tk::FILEXST(path.view(), answer);
  return answer == "Y";
}

void NotAvailable() {
  HidePointer();
  tk::SaveScreen(state.message_copy);
  tk::CLEARLIN(25);
  TimedMessage(kNotAvailable, 3);
  tk::RestoreScreen(state.message_copy);
  ShowPointer();
}

}  // namespace

void StartEditor() {
  if (!EditorPresent()) {
    NotAvailable();
    return;
  }
  HidePointer();
  tk::SaveScreen(state.message_copy);
  ShowPointer();
  WriteShadeRow();
  tk::CLEARLIN(25);
  tk::CENTER(kLoading, 24, static_cast<uint8_t>(state.colours.item | 0x80));

  HandOff files;
  files.open();
  files.batch_line("echo off");
  files.batch_line("cls");
  files.batch_line("echo Loading Configuration Program...");
  files.return_state();
  core::Text command("%menutemp%\\TAVEDIT /");
  command.append(state.header1.view());
  command.append(" /");
  command.append(state.header2.view());
  files.batch_line(command.view());
  if (!files.finish()) {
    HandOffFailed();
    return;
  }
  EndAfterHandOff();
}

}  // namespace shell
