// DrawMenu and the shell's bottom bar.
#include "shell/drawmenu.h"

#include "shell/state.h"
#include "toolkit/helpers.h"
#include "toolkit/keycodes.h"
#include "toolkit/screen.h"

namespace shell {

namespace {

constexpr std::string_view kBar = " [     ] Exit Now  [     ] Main Menu  [     ] Help ";
// Each label sits in the gap between a pair of brackets in kBar: ALT-X covers columns 2 to 6,
// counted from 0. Moving one string means moving the other.
constexpr std::string_view kBarLabels = "  ALT-X             ALT-M              ALT-H       ";
static_assert(kBar.size() == kBarLabels.size(), "the labels lie over the bar");

}  // namespace

void DrawBottomBar() { menu::DrawBar(kBar, kBarLabels, state.colours); }

uint8_t BarKeyAt(int16_t row, int16_t col) {
  switch (menu::BarLabelAt(kBarLabels, row, col)) {
    case 1: return tk::scan::Alt('X');
    case 2: return tk::scan::Alt('M');
    case 3: return tk::scan::Alt('H');
    default: return 0;
  }
}

void DrawMenu() {
  HidePointer();
  tk::ClockSwitch(0);
  tk::SCRREST(state.background, 0, 1);
  tk::CLEARLIN(25);
  tk::STRIP(state.menu_title);
  menu::DrawTitle(state.menu_title.view(), state.colours);
  menu::DrawSlots(state.menu, state.colours);
  DrawBottomBar();
  tk::ClockSwitch(1);
  ShowPointer();
}

}  // namespace shell
