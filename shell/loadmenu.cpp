// LoadMenu: the "Reading menu" message, the missing-file fallback to the top
// menu, and the read of the file into the menu table.
#include "shell/loadmenu.h"

#include "core/setting_names.h"
#include "menu/menurules.h"
#include "platform/pc.h"
#include "shell/state.h"
#include "toolkit/files.h"
#include "toolkit/helpers.h"

namespace shell {

namespace {

// Reads the named menu file of the menu folder into the menu table. False
// when it is no menu file there: not there, no plain file name (a path out
// of the folder), no regular file, or larger than a menu file can be.
bool ReadNamedMenu(std::string_view name) {
  core::Text path;
  return menu::IsPlainFileName(name) && JoinPath(state.menu_dir, name, path) &&
         menu::ReadMenuFile(path.view(), state.menu, state.key.view()) == pc::kOk;
}

void ReportMissing(const core::Text& name) {
  core::Text message(" ");
  message.append(name.view());
  message.append(" not found... See your network administrator. ");
  TimedMessage(message.view(), 5);
  tk::CLEARLIN(25);
}

// A menu file that is no menu file counts as missing, and so does the top
// menu named as a sub-menu. When the top menu cannot be read either
// (removed while the shell runs), the table is left empty: blank slots and
// no parent link.
void Load(bool sub_menu) {
  WriteShadeRow();
  tk::CENTER(" Reading menu... ", 24, state.colours.item);
  tk::STRIP(state.menu_name);
  const bool named = !state.menu_name.empty();
  const bool refused = sub_menu && menu::NamesTopMenu(state.menu_name.view());
  if (!named || refused || !ReadNamedMenu(state.menu_name.view())) {
    if (named) ReportMissing(state.menu_name);
    state.menu_name.assign(menu::kTopMenuFile);
    if (!ReadNamedMenu(menu::kTopMenuFile)) {
      state.menu.clear();
      TellTopMenuUnread();
    }
  }
  WriteShadeRow();
}

}  // namespace

// Three texts at most: this runs on the start-up's deepest chain of calls,
// whose stack the shell keeps on DOS, where the hint is never shown.
void TellTopMenuUnread() {
  if (state.top_menu_unread) return;
  state.top_menu_unread = true;
  core::Text hint, value, reason;
  // The top menu's path first, in the text the hint is then written into.
  if (JoinPath(state.menu_dir, menu::kTopMenuFile, hint)) pc::read_problem(hint.view(), menu::kMenuFileMostBytes, reason);
  hint.clear();
  const bool set = pc::env_get(core::setting::kMenuFile, value) && !value.empty();
  if (!set) {
    hint.assign("MENUFILE is not set, so ");
    value = tk::CurrentDrive();
  }
  hint.append(menu::kTopMenuFile);
  hint.append(set ? " was looked for in " : " was looked for in the root folder of drive ");
  hint.append(value.view());
  hint.append(set ? " (MENUFILE)" : ":");
  if (!reason.empty()) {
    hint.append(": ");
    hint.append(reason.view());
  }
  pc::program_hint(hint.view());
}

void LoadMenu() { Load(false); }

void LoadSubMenu() { Load(true); }

}  // namespace shell
