// LaunchItem: parameters, the loading message and the six-line launch batch.
#include "shell/launch.h"

#include "core/batch_text.h"
#include "shell/handoff.h"
#include "shell/state.h"
#include "toolkit/helpers.h"
#include "toolkit/keycodes.h"
#include "toolkit/screen.h"
#include "toolkit/sound.h"
#include "toolkit/video.h"

namespace shell {

namespace {

// The longest prompt, 50 characters and a blank on each side, puts the field at column 53, so 28
// cells end exactly at column 80. A wider field or prompt would no longer fit on the row.
constexpr int16_t kParameterWidth = 28;
constexpr std::string_view kEntryRefused = " This entry holds a control character... See your network administrator. ";

// The parameters typed at the entry's prompt; false when Esc cancelled it.
bool AskParameters(const menu::MenuItem& item, core::Text& parameters) {
  WriteShadeRow();
  core::Text prompt(" ");
  prompt.append(tk::TRIMMED(item.parameter_prompt.view()).view());
  prompt.append(" ");
  tk::PutText(prompt.view(), 24, 1, state.colours.item, 0, 1);
  int16_t col = static_cast<int16_t>(prompt.size() + 1);
  int16_t ending = 0;
  tk::INPSTR(parameters, 24, col, kParameterWidth, state.colours.highlight, ending);
  HideCursor();
  if (ending == tk::key::kEsc) return false;
  tk::STRIP(parameters);
  return true;
}

}  // namespace

bool EntryLaunchable(const menu::MenuItem& item) {
  const core::Text text = tk::TRIMMED(item.text.view());
  if (!HoldsControlCharacters(text.view()) && !core::HoldsBatchCharacters(text.view()) &&
      !HoldsControlCharacters(item.location.view()) && !HoldsControlCharacters(tk::TRIMMED(item.command.view()).view()))
    return true;
  tk::BEEPERR();
  CoveredMessage(kEntryRefused, 3);
  return false;
}

void LoadingMessage(std::string_view item_text) {
  core::Text message(" Loading ");
  message.append(tk::TRIMMED(item_text).view());
  message.append("... ");
  tk::CENTER(message.view(), 24, static_cast<uint8_t>(state.colours.item | 0x80));
}

void LaunchItem(int16_t selection) {
  const menu::MenuItem& item = state.menu.items[selection - 1];
  HidePointer();
  tk::SCRSAVE(state.covered_screen, 0, 1);
  ShowPointer();
  core::Text parameters(" ");
  if (item.prompt.bytes[0] == menu::kYes && !AskParameters(item, parameters)) return;

  WriteShadeRow();
  LoadingMessage(item.text.view());
  std::string_view location = item.location.view();

  HandOff files;
  files.open();
  files.batch_line("echo off");
  files.batch_line("cls");
  core::Text echo(menu::kLoadingEcho);
  echo.append(tk::TRIMMED(item.text.view()).view());
  echo.append(menu::kLoadingEnd);
  files.batch_line(echo.view());
  files.return_state();
  files.batch_line(location.substr(0, menu::kDriveWidth));
  core::Text cd("cd ");
  cd.append(location.substr(menu::kDriveWidth));
  files.batch_line(cd.view());
  core::Text command = tk::TRIMMED(item.command.view());
  command.append(" ");
  command.append(parameters.view());
  files.batch_line(command.view());
  if (item.pause.bytes[0] == menu::kYes) files.pause_marker();
  if (const int16_t status = files.finish(); status != pc::kOk) {
    HandOffFailed(status);
    return;
  }
  EndAfterHandOff();
}

}  // namespace shell
