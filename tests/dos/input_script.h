// The script that FEEDER.COM plays into the programs of a DOSBox run:
// keystrokes, mouse events, Ctrl-Break, waits and snapshot points, in one
// order (the record codes are those of tests/dos/feeder.asm).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/keycodes.h"

namespace dos_test {

// One keystroke as the PC keyboard BIOS gives it.
struct Key {
  uint8_t ascii;
  uint8_t scan;
};

// The keys the tests press, as the BIOS of a US keyboard gives them: the
// control keys with their ASCII code and the scan code of their key, the
// extended keys with ASCII 0.
namespace keys {
inline constexpr Key kEnter{tk::key::kEnter, tk::scan::kEnter};
inline constexpr Key kEsc{tk::key::kEsc, tk::scan::kEsc};
inline constexpr Key kUp{0, tk::scan::kUp};
inline constexpr Key kDown{0, tk::scan::kDown};
inline constexpr Key kLeft{0, tk::scan::kLeft};
inline constexpr Key kRight{0, tk::scan::kRight};
constexpr Key Alt(char letter) { return {0, tk::scan::Alt(letter)}; }
// The key of a printable character (letters in either case, digits, blank
// and the punctuation of the main block).
Key of(char ch);
}  // namespace keys

enum class Mouse : uint8_t {
  Keep = 0,  // the machine's own driver stays
  Fed = 1,   // the feeder's driver answers from the script
  None = 2,  // no driver: the vector is 0000:0000
};

enum class Button : uint8_t { Left = 0, Right = 1 };

class InputScript {
 public:
  explicit InputScript(Mouse mouse = Mouse::Keep, uint8_t buttons = 2);

  InputScript& key(Key k);
  InputScript& type(std::string_view text);       // one keystroke per character
  InputScript& wait_ticks(uint16_t ticks);        // no keystroke meanwhile
  // A snapshot C:\SNAPnn.BIN once the program has asked for a key twice from
  // here on; gives n.
  int snap();
  // A snapshot at the program's next keyboard poll itself; gives n.
  int snap_at_poll();
  // No keystroke until the screen shows text from (row, column), counted from 1.
  InputScript& until(int row, int col, std::string_view text);
  // The same, but the program's keyboard poll does not return meanwhile:
  // only interrupt handlers can write the text.
  InputScript& hold_until(int row, int col, std::string_view text);
  // The pointer goes to the cell (row, column) and the button is pressed once.
  InputScript& click(int row, int col, Button button = Button::Left);
  InputScript& move(int row, int col);
  InputScript& ctrl_break();

  const std::string& bytes() const { return bytes_; }

 private:
  void put_word(uint16_t w);
  InputScript& screen_condition(uint8_t record, int row, int col, std::string_view text);
  static uint16_t driver_x(int col) { return static_cast<uint16_t>((col - 1) * 8); }
  static uint16_t driver_y(int row) { return static_cast<uint16_t>((row - 1) * 8); }

  std::string bytes_;
  int snaps_ = 0;
};

}  // namespace dos_test
