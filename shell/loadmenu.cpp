// LoadMenu: the "Reading menu" message, the missing-file fallback to the top
// menu, and the read of the file into the menu table.
#include "shell/loadmenu.h"

#include "shell/menurules.h"
#include "shell/state.h"
#include "toolkit/helpers.h"

namespace shell {

namespace {

// A menu file larger than a menu file can be shows as not found, like every
// other file that is no menu file; why goes to whoever set the machine up,
// once a run (the top menu is read again at each return to it).
void HintTooLong(const core::Text& path) {
  if (state.too_long_told) return;
  state.too_long_told = true;
  core::Text hint(path.view());
  hint.append(" is too long for a menu file");
  pc::program_hint(hint.view());
}

// Reads the named menu file of the menu folder into the menu table. False
// when it is no menu file there: not there, no plain file name (a path out
// of the folder), no regular file, or larger than a menu file can be.
bool ReadNamedMenu(std::string_view name) {
  core::Text path;
  if (!IsPlainFileName(name) || !JoinPath(state.menu_dir, name, path)) return false;
  const int16_t status = ReadMenuFile(path.view(), state.menu, state.key.view());
  if (status == pc::kInvalidFormat) HintTooLong(path);
  return status == pc::kOk;
}

void ReportMissing(const core::Text& name) {
  core::Text message(" ");
  message.append(name.view());
  message.append(" not found... See your network administrator. ");
  TimedMessage(message.view(), 5);
  tk::CLEARLIN(25);
}

}  // namespace

// A menu file that is no menu file counts as missing. When the top menu
// cannot be read either (removed while the shell runs), the table is left
// empty: blank slots and no parent link.
void LoadMenu() {
  WriteShadeRow();
  tk::CENTER(" Reading menu... ", 24, state.colours.item);
  tk::STRIP(state.menu_name);
  const bool named = !state.menu_name.empty();
  if (!named || !ReadNamedMenu(state.menu_name.view())) {
    if (named) ReportMissing(state.menu_name);
    state.menu_name.assign(kTopMenuFile);
    if (!ReadNamedMenu(kTopMenuFile)) state.menu.clear();
  }
  WriteShadeRow();
}

}  // namespace shell
