// DrawMenu and the fixed geometry of the 26 slots.
#include "shell/drawmenu.h"

#include "shell/state.h"
#include "toolkit/helpers.h"
#include "toolkit/screen.h"

namespace shell {

namespace {

constexpr std::string_view kBar = " [     ] Exit Now  [     ] Main Menu  [     ] Help ";
constexpr std::string_view kBarLabels = "  ALT-X             ALT-M              ALT-H       ";
constexpr int16_t kBarColumn = 16;  // 41 - 25.5, rounded to the even neighbour

}  // namespace

void ItemCell(int16_t selection, int16_t& row, int16_t& col) {
  if (selection > 13) {
    col = 45;
    row = static_cast<int16_t>(selection - 4);
  } else {
    col = 9;
    row = static_cast<int16_t>(selection + 9);
  }
}

int16_t ItemAtCell(int16_t row, int16_t col) {
  if (row < 10 || row > 22) return 0;
  if (col >= 9 && col <= 38) return static_cast<int16_t>(row - 9);
  if (col >= 45 && col <= 74) return static_cast<int16_t>(row + 4);
  return 0;
}

void WriteSlot(int16_t slot, uint8_t attr) {
  int16_t row, col;
  ItemCell(slot, row, col);
  HidePointer();
  tk::PutText(state.menu.items[slot - 1].text.view(), row, col, attr, 0, 1);
  ShowPointer();
}

void DrawBottomBar() {
  tk::CLEARLIN(25);
  tk::CENTER(kBar, 25, state.colours.title);
  tk::PutTextOver(kBarLabels, 25, kBarColumn, state.colours.item, 0, 1);
}

void DrawMenu() {
  HidePointer();
  tk::ClockSwitch(0);
  tk::RestoreScreen(state.background);
  tk::CLEARLIN(25);
  tk::STRIP(state.menu_title);
  tk::CENTER(state.menu_title.view(), 8, state.colours.title);
  for (int16_t slot = 1; slot <= kSlots; ++slot) {
    int16_t row, col;
    ItemCell(slot, row, col);
    tk::PutText(state.menu.items[slot - 1].text.view(), row, col, state.colours.item, 0, 1);
  }
  DrawBottomBar();
  tk::ClockSwitch(1);
  ShowPointer();
}

}  // namespace shell
