// CheckPassword and ReadMasked.
#include "shell/password.h"

#include "shell/state.h"
#include "toolkit/helpers.h"
#include "toolkit/input.h"
#include "toolkit/sound.h"
#include "toolkit/video.h"

namespace shell {

namespace {

constexpr char kBackspace = 8;
constexpr char kEnter = 13;
constexpr char kEsc = 27;
constexpr int16_t kPasswordLength = 10;

void UnderlineCursor(int16_t row, int16_t col) { tk::PlaceCursor(row, col, 1, 6, 7); }

}  // namespace

void ReadMasked(int16_t row, int16_t col, int16_t max_length, uint8_t attr, core::Text& text, int16_t& ending) {
  text.clear();
  for (int16_t i = 0; i < max_length; ++i) tk::PutText(" ", row, static_cast<int16_t>(col + i), attr, 0, 1);
  UnderlineCursor(row, col);
  const char under = static_cast<char>(tk::CellChar(row, col));
  for (;;) {
    core::Text key;
    while (key.empty()) key = tk::KEYTEXT();
    const unsigned char c = key.byte(0);
    if (key.size() == 2) {
      text.clear();
      ending = key.byte(1);
      return;
    }
    if (c == kBackspace) {
      if (text.empty()) {
        tk::BEEPERR();
        continue;
      }
      --col;
      tk::PutText(std::string_view(&under, 1), row, col, attr, 0, 1);
      UnderlineCursor(row, col);
      text.pop_back();
    } else if (c == kEnter) {
      ending = 0;
      return;
    } else if (c == kEsc) {
      text.clear();
      ending = 27;
      return;
    } else if (c < 32 || c > 127 || static_cast<int16_t>(text.size()) >= max_length) {
      tk::BEEPERR();
    } else {
      tk::PutText("*", row, col, attr, 0, 1);
      ++col;
      UnderlineCursor(row, col);
      text.push_back(static_cast<char>(c));
    }
  }
}

bool CheckPassword(int16_t selection) {
  const core::Field<10>& field = state.menu.items[selection - 1].password;
  if (field.is_blank()) return true;
  core::Text stored(field.view());
  tk::STRIP(stored);
  WriteShadeRow();
  tk::PutText(" Enter password   ", 24, 22, state.colours.item, 0, 1);
  core::Text typed;
  int16_t ending = 0;
  ReadMasked(24, 40, kPasswordLength, state.colours.highlight, typed, ending);
  HideCursor();
  for (std::size_t i = 0; i < typed.size(); ++i) typed[i] = core::upper(typed[i]);
  const bool accepted = ending != kEsc && typed == stored;
  WriteShadeRow();
  return accepted;
}

void InvalidPassword() {
  tk::CENTER(" Invalid Password ", 24, state.colours.item);
  tk::TIMEOUT(3);
  WriteShadeRow();
}

}  // namespace shell
