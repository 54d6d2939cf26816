// The shell's main flow: start-up, the menu screen's frame, the checks that
// end a run early, the return to the previous menu, the selection loop and
// the exit.
#include "shell/shell.h"

#include "platform/pc.h"
#include "shell/drawmenu.h"
#include "shell/handoff.h"
#include "shell/headerlines.h"
#include "shell/loadmenu.h"
#include "shell/returnstate.h"
#include "shell/selection.h"
#include "shell/state.h"
#include "toolkit/files.h"
#include "toolkit/helpers.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"
#include "toolkit/video.h"
#include "tavlo_version.h"

namespace shell {

namespace {

constexpr std::string_view kVersionText = " TAVPICK Version " TAVLO_VERSION;
constexpr std::string_view kMainMissing = " MAIN.MNU not found... See your network administrator ";
constexpr std::string_view kTempUnsafe = " MENUTEMP is writable by other users... See your network administrator. ";
constexpr std::string_view kNoPrivateTemp = " No private folder for the hand-off files... See your network administrator. ";
constexpr std::string_view kDirTooLong = " MENUFILE or MENUTEMP is too long... See your network administrator. ";
constexpr std::size_t kLongestName = 12;  // an 8.3 file name such as $RETURN$.FIL

bool Directory(std::string_view variable, core::Text& dir) {
  pc::env_get(variable, dir);  // unset counts as empty: the root of the current drive
  return dir.append("\\") && dir.size() + kLongestName <= core::Text::kMax;
}

// MENUTEMP, or the user's private folder when it is unset or empty. Gives the
// message that refuses it, or an empty view when it is fine.
std::string_view TempDirectory() {
  core::Text value;
  if (pc::env_get("MENUTEMP", value) && !value.empty()) {
    if (!Directory("MENUTEMP", state.temp_dir)) return kDirTooLong;
    if (pc::dir_others_can_write(value.view())) return kTempUnsafe;
    return {};
  }
  if (pc::private_temp_dir(state.temp_dir) != 0) return kNoPrivateTemp;
  if (!state.temp_dir.append("\\") || state.temp_dir.size() + kLongestName > core::Text::kMax) return kDirTooLong;
  return {};
}

void ChooseScheme() {
  state.mono = MonoFromEnvironment();
  state.colours = state.mono ? kMonoScheme : kColourScheme;
}

void DrawShellFrame() {
  DrawFrame(state.colours, state.mono, state.header1.view(), state.header2.view(), kVersionText);
  tk::PutText("\x15", 1, 1, state.colours.shade, 0, 1);
}

// The end of every run: clock off, the screen cleared, the cursor home.
int CleanEnd() {
  tk::ClockSwitch(0);
  tk::PlaceCursor(1, 1);
  tk::ClearDisplay();
  return 0;
}

// A message that ends the run before any file is touched.
int EndWithMessage(std::string_view message) {
  HidePointer();
  TimedMessage(message, 5);
  return CleanEnd();
}

bool MainMenuExists() {
  core::Text path, answer;
  JoinPath(state.menu_dir, kTopMenuFile, path);
  tk::FILEXST(path.view(), answer);
  return answer == "Y";
}

void HomeFromCurrent() {
  if (state.home_drive.empty()) {
    state.home_drive = tk::CurrentDrive();
    state.home_drive.append(":");
  }
  if (state.home_dir.empty()) state.home_dir = tk::CurrentDir(state.home_drive.view());
}

}  // namespace

int RunShell() {
  ResetState();
  tk::PlaceCursor(23, 1, 0, 6, 7);
  int16_t buttons = 0;
  tk::MOUSEINIT(buttons);
  state.mouse = buttons ? -1 : 0;
  ChooseScheme();
  tk::ClockSetup(0, 0, 9, 1, 71, state.colours.item, 1);
  core::Text key_error;
  const bool key_ok = ScrambleKey(state.key, key_error);
  const bool menu_dir_ok = Directory("MENUFILE", state.menu_dir);
  std::string_view temp_refusal = TempDirectory();
  HeaderLines(tk::CommandTail().view(), state.header1, state.header2);
  DrawShellFrame();
  tk::SaveScreen(state.background);
  tk::SaveScreen(state.saver_copy);
  tk::ClockSwitch(1);

  if (!key_ok) {
    core::Text message(" ");
    message.append(key_error.view());
    message.append(" ");
    return EndWithMessage(message.view());
  }
  if (!menu_dir_ok) return EndWithMessage(kDirTooLong);
  if (!temp_refusal.empty()) return EndWithMessage(temp_refusal);
  if (!MainMenuExists()) return EndWithMessage(kMainMissing);

  state.menu_name.assign(kTopMenuFile);
  state.menu_title.assign(kStartTitle);
  DeleteTempFile(kBatchFile);
  ReadReturnState();
  HomeFromCurrent();
  LoadMenu();
  ShowPointer();
  DrawMenu();
  RunSelection();

  HidePointer();
  DeleteHandOffFiles();
  return CleanEnd();
}

}  // namespace shell
