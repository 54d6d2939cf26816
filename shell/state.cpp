// The shell's one state record and the small screen helpers every part shares.
#include "shell/state.h"

#include "toolkit/helpers.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"
#include "toolkit/sound.h"

namespace shell {

// Holds the one record the shell's parts share, and the helpers that draw and handle the pointer
// by its colours and mouse fields. ResetState comes first; start-up then fills the fields.
State state;

// Leaves the two screen buffers alone, since each is saved into before it is restored.
void ResetState() {
  state.colours = menu::kColourScheme;
  state.mono = false;
  state.mouse = 0;
  state.menu_dir.clear();
  state.temp_dir.clear();
  state.key.clear();
  state.header1.clear();
  state.header2.clear();
  state.menu_name.clear();
  state.menu_title.clear();
  state.home_drive.clear();
  state.home_dir.clear();
  state.menu.clear();
  state.top_menu_unread = false;
  state.last_click_row = 0;
  state.last_click_col = 0;
}

void WriteShadeRow() { WriteShadeRow(state.colours); }

void HideCursor() { tk::PlaceCursor(23, 1, 0, 6, 7); }

void HidePointer() {
  if (state.mouse) tk::MOUSEHIDE();
}

void ShowPointer() {
  if (state.mouse) tk::MOUSESHOW();
}

void DropPresses() {
  int16_t left, right;
  if (state.mouse) tk::MOUSEPRESS(left, right);
}

void TimedMessage(std::string_view text, int16_t seconds) {
  tk::CENTER(text, 25, state.colours.item);
  tk::TIMEOUT(seconds);
}

void CoveredMessage(std::string_view text, int16_t seconds) {
  HidePointer();
  // The pointer is hidden first so that the copy does not include it. The buffer is shared, so no
  // other overlay may be using it.
  tk::SCRSAVE(state.covered_screen, 0, 1);
  tk::CLEARLIN(25);
  TimedMessage(text, seconds);
  tk::SCRREST(state.covered_screen, 0, 1);
  ShowPointer();
}

bool HoldsControlCharacters(std::string_view text) {
  // The cast matters where char is signed: code 200 would be negative and pass for a control
  // character.
  for (char c : text)
    if (static_cast<uint8_t>(c) < ' ') return true;
  return false;
}

bool JoinPath(const core::Text& dir, std::string_view name, core::Text& path) {
  path = dir;
  return path.append(name);
}

}  // namespace shell
