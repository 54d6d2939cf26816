// The shell's main flow: start-up, the menu screen's frame, the checks that
// end a run early, the return to the previous menu, the selection loop and
// the exit.
#include "shell/shell.h"

#include "core/setting_names.h"
#include "menu/headerlines.h"
#include "platform/pc.h"
#include "shell/drawmenu.h"
#include "shell/handoff.h"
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

// A setting that stops the run: the message row 25 shows, and the reason
// the host gives after the end, naming the variable.
struct Refusal {
  core::Text message;
  core::Text reason;
};

// Gives true: the run is refused with this message, and the reason names
// the variable, its value when it helps, and why.
bool Refuse(Refusal& refusal, std::string_view message, std::string_view variable, std::string_view value,
            std::string_view why) {
  refusal.message.assign(message);
  refusal.reason.assign(variable);
  if (!value.empty()) {
    refusal.reason.append(" ");
    refusal.reason.append(value);
  }
  refusal.reason.append(why);
  return true;
}

// A folder as the start of file names: a backslash added, room left for the
// longest name.
bool HoldsNames(core::Text& dir) { return dir.append("\\") && dir.size() + kLongestName <= core::Text::kMax; }

// The folder a variable names; an unset variable counts as empty, the root
// of the current drive.
bool DirectoryRefused(std::string_view variable, core::Text& dir, Refusal& refusal) {
  pc::env_get(variable, dir);
  return !HoldsNames(dir) && Refuse(refusal, kDirTooLong, variable, {}, " is too long for a DOS path");
}

// MENUTEMP, or the user's private folder when it is unset or empty.
bool TempDirectoryRefused(Refusal& refusal) {
  core::Text value;
  if (pc::env_get(core::setting::kMenuTemp, value) && !value.empty()) {
    if (DirectoryRefused(core::setting::kMenuTemp, state.temp_dir, refusal)) return true;
    return pc::dir_others_can_write(value.view()) &&
           Refuse(refusal, kTempUnsafe, core::setting::kMenuTemp, value.view(), " can be written by other users");
  }
  if (pc::private_temp_dir(state.temp_dir) != pc::kOk) {
    return Refuse(refusal, kNoPrivateTemp, core::setting::kMenuTemp, {}, " is not set and no private folder for the hand-off files can be made");
  }
  return !HoldsNames(state.temp_dir) &&
         Refuse(refusal, kDirTooLong, core::setting::kMenuTemp, {}, " is not set and the private folder's path is too long for a DOS path");
}

// The first of TAVKEY, MENUFILE and MENUTEMP that stops the run.
bool SettingsRefused(Refusal& refusal) {
  core::Text key_error;
  if (!menu::ScrambleKey(state.key, key_error)) {
    refusal.message.assign(" ");
    refusal.message.append(key_error.view());
    refusal.message.append(" ");
    refusal.reason = key_error;
    return true;
  }
  return DirectoryRefused(core::setting::kMenuFile, state.menu_dir, refusal) || TempDirectoryRefused(refusal);
}

void ChooseScheme() {
  state.mono = menu::MonoScheme();
  state.colours = state.mono ? menu::kMonoScheme : menu::kColourScheme;
}

void DrawShellFrame() {
  menu::DrawFrame(state.colours, state.mono, state.header1.view(), state.header2.view(), kVersionText);
  tk::PutText("\x15", 1, 1, state.colours.shade, 0, 1);
}

// The end of every run: clock off, the screen cleared, the cursor home.
// The exit code: 0, or the one that tells that no menu could be read.
int CleanEnd() {
  tk::ClockSwitch(0);
  tk::PlaceCursor(1, 1);
  tk::ClearDisplay();
  return state.top_menu_unread ? pc::unfinished_exit_code() : 0;
}

// A message that ends the run before any file is touched.
int EndWithMessage(std::string_view message) {
  HidePointer();
  TimedMessage(message, 5);
  return CleanEnd();
}

[[noreturn]] void EndRefused(const Refusal& refusal) {
  EndWithMessage(refusal.message.view());
  pc::program_fail(refusal.reason.view());
}

// A top menu that is there but larger than a menu file can be is left to
// the loader, which counts it as missing: read here as well, it would be
// read twice at every start.
bool MainMenuExists() {
  core::Text path, answer;
  JoinPath(state.menu_dir, menu::kTopMenuFile, path);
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

// Everything before the first menu: the settings, the empty menu screen and
// the refusals that end the run. False when the run has ended, with its exit
// code. Kept out of line, so that its texts are off the stack while the
// menus run.
[[gnu::noinline]] bool Started(int& exit_code) {
  ResetState();
  tk::PlaceCursor(23, 1, 0, 6, 7);
  int16_t buttons = 0;
  tk::MOUSEINIT(buttons);
  state.mouse = buttons ? -1 : 0;
  ChooseScheme();
  tk::ClockSetup(0, 0, 9, 1, 71, state.colours.item, 1);
  Refusal refusal;
  const bool refused = SettingsRefused(refusal);
  menu::HeaderLines(tk::CommandTail().view(), state.header1, state.header2);
  DrawShellFrame();
  tk::SCRSAVE(state.background, 0, 1);
  tk::ClockSwitch(1);

  if (refused) EndRefused(refusal);
  if (!MainMenuExists()) {
    TellTopMenuUnread();
    exit_code = EndWithMessage(kMainMissing);
    return false;
  }
  return true;
}

}  // namespace

int RunShell() {
  int exit_code = 0;
  if (!Started(exit_code)) return exit_code;
  state.menu_name.assign(menu::kTopMenuFile);
  state.menu_title.assign(menu::kStartTitle);
  DeleteTempFile(menu::kBatchFile);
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
