// The editor's one state record and the small helpers every part shares.
#include "editor/state.h"

#include "menu/menurules.h"
#include "toolkit/helpers.h"
#include "toolkit/input.h"

namespace editor {

State state;

bool MenuName::assign(std::string_view name) {
  len_ = 0;
  const core::Text trimmed = tk::TRIMMED(name);
  // The length is already zero, so a refused name leaves the object empty. The loop below checks
  // no bound: a name accepted here must fit the kMax bytes.
  if (!menu::IsMenuFileName(trimmed.view())) return false;
  for (char c : trimmed.view()) bytes_[len_++] = core::upper(c);
  return true;
}

OpenMenu& Current() { return state.menus[state.current]; }

// Slots count from 1, so selection 26 is items[25]; 0 would index before the array.
menu::MenuItem& Selected() { return Current().table.items[state.selection - 1]; }

bool JoinMenuPath(std::string_view name, core::Text& path) {
  path = state.menu_dir;
  return path.append(name);
}

void HidePointer() {
  if (state.mouse) tk::MOUSEHIDE();
}

void ShowPointer() {
  if (state.mouse) tk::MOUSESHOW();
}

}  // namespace editor
