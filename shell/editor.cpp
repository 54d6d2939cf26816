// StartEditor: the configuration program's launch batch, or its message.
#include "shell/editor.h"

#include "core/batch_text.h"
#include "shell/handoff.h"
#include "shell/launch.h"
#include "shell/state.h"
#include "toolkit/helpers.h"
#include "toolkit/screen.h"
#include "toolkit/sound.h"

namespace shell {

namespace {

constexpr std::string_view kNotAvailable =
    " Configuration Program not available... see your network administrator. ";
constexpr std::string_view kEditorName = "Configuration Program";  // in both loading messages
constexpr std::string_view kHeaderRefused = " The header lines hold a control character... See your network administrator. ";

bool EditorPresent() {
  core::Text path, answer;
  if (!JoinPath(state.temp_dir, menu::kEditorFile, path)) return false;
  tk::FILEXST(path.view(), answer);
  return answer == "Y";
}

}  // namespace

void StartEditor() {
  if (!EditorPresent()) {
    CoveredMessage(kNotAvailable, 3);
    return;
  }
  if (HoldsControlCharacters(state.header1.view()) || HoldsControlCharacters(state.header2.view()) ||
      core::HoldsBatchCharacters(state.header1.view()) || core::HoldsBatchCharacters(state.header2.view())) {
    tk::BEEPERR();
    CoveredMessage(kHeaderRefused, 3);
    return;
  }
  HidePointer();
  tk::SCRSAVE(state.covered_screen, 0, 1);
  ShowPointer();
  WriteShadeRow();
  tk::CLEARLIN(25);
  LoadingMessage(kEditorName);

  HandOff files;
  files.open();
  files.batch_line("echo off");
  files.batch_line("cls");
  core::Text echo(menu::kLoadingEcho);
  echo.append(kEditorName);
  echo.append(menu::kLoadingEnd);
  files.batch_line(echo.view());
  files.return_state();
  core::Text command("%menutemp%\\TAVEDIT /");
  command.append(state.header1.view());
  command.append(" /");
  command.append(state.header2.view());
  files.batch_line(command.view());
  if (const int16_t status = files.finish(); status != pc::kOk) {
    HandOffFailed(status);
    return;
  }
  EndAfterHandOff();
}

}  // namespace shell
