// The keyboard on DOS: the keyboard BIOS (int 16h) and DOS direct console
// input (int 21h function 06h). Every poll is a point where changed cells
// become visible and where a noted Ctrl-Break ends the program.
#include "platform/dos/machine.h"
#include "platform/dos/start.h"
#include "platform/dos/video.h"
#include "platform/pc.h"

namespace {

constexpr uint16_t kReadKey = 0x0000;
constexpr uint16_t kTestKey = 0x0100;
constexpr uint16_t kDirectConsole = 0x0600;
constexpr uint16_t kConsoleInput = 0x00FF;  // DL = FFh: read, do not write

bool waiting_key(pc::KeyStroke& key) {
  dos::Regs r;
  r.ax = kTestKey;
  dos::call(dos::kKeyboardBios, r);
  if (r.zero) return false;
  key = pc::KeyStroke{static_cast<uint8_t>(r.ax), static_cast<uint8_t>(r.ax >> 8)};
  return true;
}

void poll_point() {
  dos::end_on_break();
  dos::video::show_changes();
}

}  // namespace

namespace pc {

// With nothing waiting the processor sleeps until the next interrupt (a
// key, the mouse or the tick) and looks once more.
bool key_test(KeyStroke& key) {
  poll_point();
  if (waiting_key(key)) return true;
  dos::idle();
  poll_point();
  return waiting_key(key);
}

KeyStroke key_read() {
  KeyStroke key;
  while (!key_test(key)) {
  }
  dos::Regs r;
  r.ax = kReadKey;
  dos::call(dos::kKeyboardBios, r);
  return KeyStroke{static_cast<uint8_t>(r.ax), static_cast<uint8_t>(r.ax >> 8)};
}

bool console_read(uint8_t& ch) {
  poll_point();
  dos::Regs r;
  r.ax = kDirectConsole;
  r.dx = kConsoleInput;
  dos::call(dos::kDos, r);
  if (r.zero) return false;
  ch = static_cast<uint8_t>(r.ax);
  return true;
}

}  // namespace pc
