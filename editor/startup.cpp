// RunEditor: settings, the command tail, the first menu, the loop, the end.
#include "editor/editor.h"

#include "core/setting_names.h"
#include "editor/loop.h"
#include "editor/menus.h"
#include "editor/screen.h"
#include "editor/state.h"
#include "menu/handoff_files.h"
#include "menu/headerlines.h"
#include "menu/menurules.h"
#include "menu/menuscreen.h"
#include "menu/returnfile.h"
#include "platform/pc.h"
#include "toolkit/files.h"
#include "toolkit/helpers.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"
#include "toolkit/sound.h"
#include "toolkit/video.h"

namespace editor {

namespace {

constexpr std::size_t kLongestName = 12;  // an 8.3 file name such as $RETURN$.FIL
constexpr std::string_view kDirTooLong = " The menu folder's name is too long ";
constexpr int16_t kFailureSeconds = 5;

void ResetState() {
  state.colours = menu::kColourScheme;
  state.mono = false;
  state.mouse = false;
  state.key.clear();
  state.menu_dir.clear();
  state.header1.clear();
  state.header2.clear();
  for (OpenMenu& menu : state.menus) Forget(menu);
  state.current = 0;
  state.title.clear();
  state.selection = 1;
  state.clipboard_full = false;
  state.deletion_count = 0;
}

// The launcher's hand-off gives " /" + header line 1 + " /" + header line 2;
// header line 1 never holds a "/", so the second "/" follows a blank. A
// folder typed by hand, even one that starts with "/", does not look so.
bool IsHeaderTail(std::string_view tail) {
  const core::Text trimmed = tk::TRIMMED(tail);
  return !trimmed.empty() && trimmed[0] == '/' && trimmed.view().find(" /") != std::string_view::npos;
}

// The menu folder + "\"; false when its name leaves no room for a file name.
bool MenuFolder(std::string_view given) {
  if (given.empty()) pc::env_get(core::setting::kMenuFile, state.menu_dir);  // unset: the root of the current drive
  else state.menu_dir.assign(given);
  return state.menu_dir.append("\\") && state.menu_dir.size() + kLongestName <= core::Text::kMax;
}

// The menu that was on screen when the shell handed over, from the
// return-state file it left in MENUTEMP; false when there is none to open.
bool MenuOnScreen(MenuName& file, core::Text& title) {
  core::Text dir, path, answer;
  if (!pc::env_get(core::setting::kMenuTemp, dir) || dir.empty()) {
    if (pc::private_temp_dir(dir) != pc::kOk) return false;
  }
  if (!dir.append("\\") || !dir.append(menu::kReturnFile)) return false;
  path = dir;
  tk::FILEXST(path.view(), answer);
  if (answer != "Y") return false;
  menu::ReturnState on_screen;
  static_cast<void>(menu::ReadReturnFile(path.view(), state.key.view(), on_screen));  // unreadable: every text stays empty
  title = on_screen.menu_title;
  return file.assign(on_screen.menu_name.view()) && MenuFileExists(file.view());
}

// The top menu of the folder, or a new one when there is none and the user
// wants it; kMissing when he does not. One that is there but cannot be read
// is kUnreadable, with the status of the read.
Opened OpenTopMenu(OpenMenu*& menu, int16_t& status) {
  const Opened opened = Open(menu::kTopMenuFile, menu, status);
  if (opened != Opened::kMissing) return opened;
  core::Text folder(" Menu folder ");
  folder.append(state.menu_dir.view());
  folder.append(" ");
  if (Ask(" MAIN.MNU is not there: make a new top menu? Y/N ", "YN", folder.view()) != 'Y') return Opened::kMissing;
  return Create(menu::kTopMenuFile, menu::kNoParent, "", menu);
}

// The menu on screen in the shell, else the top menu (after the reason
// when the one on screen cannot be read). status as for OpenTopMenu.
Opened OpenFirstMenu(bool from_shell, int16_t& status) {
  MenuName file;
  core::Text title;
  OpenMenu* menu = nullptr;
  Opened opened = Opened::kMissing;
  if (from_shell && MenuOnScreen(file, title)) opened = Open(file.view(), menu, status);
  if (opened == Opened::kUnreadable) Refuse(CannotRead(file.view(), status).view());
  if (opened != Opened::kHeld) {
    title.assign(menu::kTopTitle);
    opened = OpenTopMenu(menu, status);
  }
  if (opened != Opened::kHeld) return opened;
  state.current = static_cast<int>(menu - state.menus);
  state.title = title;
  return opened;
}

int End() {
  HidePointer();
  tk::ClockSwitch(0);
  tk::PlaceCursor(1, 1);
  tk::ClearDisplay();
  return 0;
}

// The editor cannot work: the reason on row 25 for a few seconds, then the
// end of the program as one that could not start.
[[noreturn]] void CannotStart(std::string_view message) {
  ShowMessage(message);
  tk::TIMEOUT(kFailureSeconds);
  End();
  pc::program_fail(tk::TRIMMED(message).view());
}

}  // namespace

int RunEditor() {
  ResetState();
  tk::PlaceCursor(23, 1, 0, 6, 7);
  int16_t buttons = 0;
  tk::MOUSEINIT(buttons);
  state.mouse = buttons > 0;
  state.mono = menu::MonoScheme();
  state.colours = state.mono ? menu::kMonoScheme : menu::kColourScheme;
  tk::ClockSetup(0, 0, 9, 1, 71, state.colours.item, 1);
  core::Text key_error;
  const bool key_ok = menu::ScrambleKey(state.key, key_error);
  const core::Text tail = tk::CommandTail();
  const bool from_shell = IsHeaderTail(tail.view());
  menu::HeaderLines(from_shell ? tail.view() : std::string_view(), state.header1, state.header2);
  const core::Text folder = from_shell ? core::Text() : tk::TRIMMED(tail.view());
  const bool folder_ok = MenuFolder(folder.view());
  DrawFrame();
  tk::ClockSwitch(1);

  if (!key_ok) {
    core::Text message(" ");
    message.append(key_error.view());
    message.append(" ");
    CannotStart(message.view());
  }
  if (!folder_ok) CannotStart(kDirTooLong);
  int16_t status;
  const Opened first = OpenFirstMenu(from_shell, status);
  if (first == Opened::kMissing) return End();
  if (first == Opened::kUnreadable) CannotStart(CannotRead(menu::kTopMenuFile, status).view());
  if (first != Opened::kHeld) CannotStart(" MAIN.MNU cannot be read ");
  ShowPointer();
  RunLoop();
  return End();
}

}  // namespace editor
