// The mouse on DOS: the driver's functions 0, 1, 2, 3 and 5 through int 33h.
//
// The backend follows the driver's hide counter itself, so that the tick
// and the page copies know whether the pointer shows without asking.
#include "platform/dos/machine.h"
#include "platform/dos/video.h"
#include "platform/pc.h"

namespace dos::mouse {
namespace {

enum Function : uint16_t { kReset = 0, kShow = 1, kHide = 2, kPosition = 3, kPresses = 5 };
constexpr uint16_t kInstalled = 0xFFFF;
constexpr uint16_t kTwoButtons = 0xFFFF;  // what some drivers report for two buttons

bool present = false;
int level = -1;  // the driver's hide counter: 0 shows the pointer

Regs driver(Function function, uint16_t bx = 0) {
  Regs r;
  r.ax = function;
  r.bx = bx;
  call(kMouseDriver, r);
  return r;
}

}  // namespace

bool pointer_visible() { return present && level == 0; }

void hide_for_exit() {
  if (!pointer_visible()) return;
  driver(kHide);
  --level;
}

PointerHidden::PointerHidden() : hid_(pointer_visible()) {
  if (hid_) driver(kHide);
}

PointerHidden::~PointerHidden() {
  if (hid_) driver(kShow);
}

}  // namespace dos::mouse

namespace pc {

using namespace dos::mouse;

// No driver when the vector's segment is 0: calling it would jump to 0:0.
int mouse_reset() {
  present = false;
  if ((dos::vector(dos::kMouseVector) >> 16) == 0) return 0;
  dos::Regs r = driver(kReset);
  if (r.ax != kInstalled) return 0;
  int buttons = r.bx == kTwoButtons ? 2 : r.bx;
  present = buttons > 0;
  level = -1;
  return buttons;
}

void mouse_show() {
  if (!present) return;
  dos::video::show_changes();
  driver(kShow);
  if (level < 0) ++level;
}

void mouse_hide() {
  if (!present) return;
  driver(kHide);
  --level;
}

void mouse_position(int& x, int& y) {
  x = 0;
  y = 0;
  if (!present) return;
  dos::Regs r = driver(kPosition);
  x = static_cast<int16_t>(r.cx);
  y = static_cast<int16_t>(r.dx);
}

int mouse_presses(int button) {
  if (!present) return 0;
  return driver(kPresses, static_cast<uint16_t>(button)).bx;
}

}  // namespace pc
