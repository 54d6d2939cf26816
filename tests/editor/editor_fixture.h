// The editor on the headless machine, in the shell's scenario fixture: menu
// files in C:\MENUS, the hand-off folder C:\TEMP, keys and clicks at virtual
// times, screens taken while it runs.
#pragma once

#include <string>

#include "../shell/scenario.h"
#include "shell/menufile.h"

namespace editor_test {

using shell_test::Entry;
using shell_test::Screen;

// Keys of the editor as the keyboard gives them.
constexpr uint8_t kEnter = 13, kEsc = 27, kTab = 9, kBackspace = 8;
constexpr uint8_t kEnterScan = 28, kEscScan = 1, kTabScan = 15;
constexpr uint8_t kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64;
constexpr uint8_t kUp = 72, kDown = 80, kIns = 82, kDel = 83, kCtrlUp = 141, kCtrlDown = 145;

// The error beep: 300 Hz.
constexpr uint16_t kBeepHertz = 300;

class EditorScenario : public shell_test::ShellScenario {
 protected:
  int RunEditor();                                   // TAVEDIT until it ends; its exit code
  shell::MenuTable ReadMenu(const std::string& name);  // a menu file of C:\MENUS as the shell's loader reads it
  void WriteReturnState(const std::string& menu, const std::string& title);

  uint32_t Press(uint8_t scan) { return Key(0, scan); }
  uint32_t Enter() { return Key(kEnter, kEnterScan); }
  uint32_t Esc() { return Key(kEsc, kEscScan); }
  uint32_t Tab() { return Key(kTab, kTabScan); }
  uint32_t Erase(int count);                         // Backspace count times
  uint32_t DoubleClick(int row, int col);            // two left presses 200 ms apart

  std::size_t Beeps() const;                         // error beeps sounded so far
  static std::string Pad(const std::string& text, std::size_t width) { return text + std::string(width - text.size(), ' '); }
};

// The row 25 message of a screen without the blanks around it.
std::string Message(const Screen& screen);

}  // namespace editor_test
