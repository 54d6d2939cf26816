// CheckPassword and ReadMasked, the field editor with every character shown as "*".
#include "shell/password.h"

#include "shell/state.h"
#include "toolkit/helpers.h"
#include "toolkit/keycodes.h"
#include "toolkit/sound.h"
#include "toolkit/video.h"

namespace shell {

void ReadMasked(int16_t row, int16_t col, int16_t max_length, uint8_t attr, core::Text& text, int16_t& ending) {
  tk::EditField(text, row, col, max_length, attr, ending, '*');
}

bool CheckPassword(int16_t selection) {
  // Slots count from 1, so selection 1 reads items[0].
  const auto& field = state.menu.items[selection - 1].password;
  if (field.is_blank()) return true;
  core::Text stored(field.view());
  tk::STRIP(stored);
  WriteShadeRow();
  // The prompt is 18 characters from column 22, so it ends at 39 and the field starts at 40.
  tk::PutText(" Enter password   ", 24, 22, state.colours.item, 0, 1);
  core::Text typed;
  int16_t ending = 0;
  ReadMasked(24, 40, menu::kPasswordWidth, state.colours.highlight, typed, ending);
  HideCursor();
  // Only the typed text is raised, so a stored password matches only in upper case.
  for (std::size_t i = 0; i < typed.size(); ++i) typed[i] = core::upper(typed[i]);
  // Esc refuses whatever was typed; any other ending is judged by the comparison.
  const bool accepted = ending != tk::key::kEsc && typed == stored;
  WriteShadeRow();
  return accepted;
}

void InvalidPassword() {
  tk::CENTER(" Invalid Password ", 24, state.colours.item);
  tk::TIMEOUT(3);
  WriteShadeRow();
}

}  // namespace shell
