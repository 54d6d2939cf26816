// A fixture that runs the system's programs on the headless machine: menu
// files in C:\MENUS written with the menu module, the hand-off folder C:\TEMP,
// keys and clicks at virtual times, screen snapshots taken at chosen times
// while a program runs, hand-off files read back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "menu/menufile.h"
#include "platform/headless/headless.h"
#include "toolkit/keycodes.h"

namespace test_support {

namespace key = tk::key;
namespace scan = tk::scan;

// One whole screen as it was at a moment of the run.
struct Screen {
  std::array<uint8_t, 4000> bytes{};
  int cursor_row = 0;  // where the program had put the cursor
  int cursor_col = 0;
  uint8_t ch(int row, int col) const { return bytes[((row - 1) * 80 + col - 1) * 2]; }
  uint8_t attr(int row, int col) const { return bytes[((row - 1) * 80 + col - 1) * 2 + 1]; }
  std::string text(int row, int col, int length) const;
  std::string row(int r) const { return text(r, 1, 80); }
  bool same_except_clock(const Screen& other) const;  // row 1, columns 71 to 77 left out
};

// One entry of a fixture menu; letter 'A' to 'Z'.
struct Entry {
  char letter;
  std::string text;
  std::string command;
  std::string location = "C:\\";
  std::string description = "";
  std::string pause = "N";
  std::string prompt = "N";
  std::string parameter_prompt = "";
  std::string password = "";
};

// Slot geometry of the menu screen: the cell of a slot's text.
inline int SlotRow(int slot) { return slot > 13 ? slot - 4 : slot + 9; }
inline int SlotCol(int slot) { return slot > 13 ? 45 : 9; }
// The column at which a text of this length is centred.
inline int Centred(std::size_t length) { return 41 - static_cast<int>(length) / 2; }

class HeadlessScenario : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;

  // ---- fixture files ----
  static menu::MenuTable Menu(const std::vector<Entry>& entries, const std::string& parent = "None",
                               const std::string& parent_title = "");
  void WriteMenu(const std::string& name, const menu::MenuTable& table);
  void WriteHost(const std::string& dos_name, const std::string& bytes);
  std::string ReadHost(const std::string& dos_name);
  bool Exists(const std::string& dos_name);
  std::string Scrambled(std::string text) const;
  // The lines of a file of CR LF lines; a file that does not end in CR LF fails.
  std::vector<std::string> Lines(const std::string& dos_name);
  // The return-state file's lines, unscrambled.
  std::vector<std::string> ReturnState();

  // ---- script: every step is later than the one before ----
  uint32_t Key(uint8_t ascii, uint8_t scan = 0);    // a keystroke at the next time; gives that time
  uint32_t Type(const std::string& text);           // one keystroke per character
  uint32_t Click(int row, int col, uint32_t after_ms = 300);  // the pointer moved there and the left button
  uint32_t RightClick();
  uint32_t Wait(uint32_t ms);                       // leaves a gap in the script
  int Snap(uint32_t delay_ms = 150);                // a snapshot this long after the last step, itself a step
  void Do(uint32_t at_ms, std::function<void()> action);  // runs action at that time during the run
  const Screen& Shot(int index) const;

  int RunProgram(int (*program)());                 // a program of the system until it ends; its exit code
  uint32_t now() const { return t_; }

  std::string key_;
  uint32_t t_ = 0;
};

}  // namespace test_support
