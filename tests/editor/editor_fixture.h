// The editor on the headless machine, in the headless scenario fixture: menu
// files in C:\MENUS, the hand-off folder C:\TEMP, keys and clicks at virtual
// times, screens taken while it runs.
#pragma once

#include <string>

#include "menu/menufile.h"
#include "tests/support/headless_scenario.h"
#include "toolkit/keycodes.h"

namespace editor_test {

using test_support::Centred;
using test_support::Entry;
using test_support::Screen;
using test_support::SlotCol;
using test_support::SlotRow;

namespace key = tk::key;
namespace scan = tk::scan;

// The error beep: 300 Hz.
constexpr uint16_t kBeepHertz = 300;

class EditorScenario : public test_support::HeadlessScenario {
 protected:
  int RunEditor();                                   // TAVEDIT until it ends; its exit code
  menu::MenuTable ReadMenu(const std::string& name);  // a menu file of C:\MENUS as the shell's loader reads it
  void WriteReturnState(const std::string& menu, const std::string& title);

  uint32_t Press(uint8_t code) { return Key(0, code); }
  uint32_t Enter() { return Key(key::kEnter, scan::kEnter); }
  uint32_t Esc() { return Key(key::kEsc, scan::kEsc); }
  uint32_t Tab() { return Key(key::kTab, scan::kTab); }
  uint32_t Erase(int count);                         // Backspace count times
  uint32_t DoubleClick(int row, int col);            // two left presses 200 ms apart

  std::size_t Beeps() const;                         // error beeps sounded so far
  static std::string Pad(const std::string& text, std::size_t width) { return text + std::string(width - text.size(), ' '); }
};

// The row 25 message of a screen without the blanks around it.
std::string Message(const Screen& screen);

}  // namespace editor_test
