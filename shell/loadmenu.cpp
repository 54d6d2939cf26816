// LoadMenu: the "Reading menu" message, the missing-file fallback to the top
// menu, and the read of the file into the menu table.
#include "shell/loadmenu.h"

#include "shell/state.h"
#include "toolkit/helpers.h"

namespace shell {

namespace {

bool MenuFileExists(std::string_view name) {
  core::Text path, answer;
  if (!JoinPath(state.menu_dir, name, path)) return false;
  tk::FILEXST(path.view(), answer);
  return answer == "Y";
}

void ReportMissing(const core::Text& name) {
  core::Text message(" ");
  message.append(name.view());
  message.append(" not found... See your network administrator. ");
  TimedMessage(message.view(), 5);
  tk::CLEARLIN(25);
}

}  // namespace

// A menu file that cannot be opened (the top menu removed while the shell
// runs) leaves an empty table: blank slots and no parent link.
void LoadMenu() {
  WriteShadeRow();
  tk::CENTER(" Reading menu... ", 24, state.colours.item);
  tk::STRIP(state.menu_name);
  if (state.menu_name.empty()) {
    state.menu_name.assign(kTopMenuFile);
  } else if (!MenuFileExists(state.menu_name.view())) {
    ReportMissing(state.menu_name);
    state.menu_name.assign(kTopMenuFile);
  }
  core::Text path;
  if (JoinPath(state.menu_dir, state.menu_name.view(), path))
    ReadMenuFile(path.view(), state.menu, state.key.view());
  else
    state.menu.clear();
  WriteShadeRow();
}

}  // namespace shell
