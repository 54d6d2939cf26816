// Key codes and key texts from the one keyboard buffer, never waiting.
#include "platform/pc.h"
#include "toolkit/input.h"

namespace tk {

void READKEY(int16_t& ascii, int16_t& scan) {
  ascii = 0;
  scan = 0;
  pc::KeyStroke key;
  if (!pc::key_test(key)) return;
  key = pc::key_read();
  ascii = key.ascii;
  scan = key.scan;
}

core::Text KeyText(pc::KeyStroke key) {
  core::Text text;
  // A stroke with both codes 0 (the buffer's Ctrl-Break entry) reads as none.
  if (key.ascii != 0) {
    text.push_back(static_cast<char>(key.ascii));
  } else if (key.scan != 0) {
    text.push_back('\0');
    text.push_back(static_cast<char>(key.scan));
  }
  return text;
}

core::Text KEYTEXT() {
  pc::KeyStroke key;
  if (!pc::key_test(key)) return core::Text();
  return KeyText(pc::key_read());
}

void KEYFLUSH() {
  // Direct console input delivers a key without a character as two bytes;
  // reading on while it delivers anything consumes both.
  uint8_t ch;
  while (pc::console_read(ch)) {
  }
}

}  // namespace tk
