// ActivateItem and Exit.
#include "shell/activate.h"

#include "shell/drawmenu.h"
#include "shell/launch.h"
#include "shell/loadmenu.h"
#include "shell/password.h"
#include "shell/state.h"
#include "toolkit/files.h"
#include "toolkit/helpers.h"

namespace shell {

bool ActivateItem(int16_t selection) {
  const menu::MenuItem& item = state.menu.items[selection - 1];
  if (tk::TRIMMED(item.command.view()).empty()) return false;
  if (!item.is_submenu() && !EntryLaunchable(item)) return false;
  if (!CheckPassword(selection)) {
    InvalidPassword();
    return false;
  }
  if (!item.is_submenu()) {
    LaunchItem(selection);
    return false;
  }
  WriteShadeRow();
  LoadingMessage(item.text.view());
  core::Text name(item.command.view()), title(item.text.view());  // the table is replaced by the load
  state.menu_name = name;
  state.menu_title = title;
  LoadSubMenu();
  DrawMenu();
  return true;
}

void Exit() {
  tk::SelectDrive(state.home_drive.view());
  tk::ChangeDir(state.home_dir.view());
}

}  // namespace shell
