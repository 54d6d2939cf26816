// TAVPICK.EXE on DOS beside the same shell on the headless machine: menus
// written once with the menu module and given to both, one input for both
// (keys and clicks), snapshots of the DOS screen, and the hand-off files of
// the two machines to compare byte for byte.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/dos/dos_machine.h"
#include "tests/shell/scenario.h"

namespace dos_test {

// The settings of one DOS run of the shell.
struct ShellRun {
  std::string tail = " /Sales Department /Building 4";  // the command tail, as typed
  std::vector<std::string> settings = {"MENUFILE=C:\\MENUS", "MENUTEMP=C:\\TEMP"};
  DosboxSettings dosbox = {};
  ClockSetting clock = {1993, 12, 25, 8, 0, 0};  // the headless machine's date and time
};

// The screen of a DOS snapshot as the shell tests read screens.
shell_test::Screen AsScreen(const Snapshot& snapshot);

class DosShell : public shell_test::ShellScenario {
 protected:
  void SetUp() override;

  // Menu files for both machines, written with the menu module.
  void Menus(const std::vector<std::pair<std::string, menu::MenuTable>>& menus);

  // The same input on both machines.
  void Press(dos_test::Key key);
  void Write(std::string_view text);  // one key per character
  void ClickCell(int row, int col);   // two in a row on one cell make a double click
  void RightButton();                 // a press of the right button, wherever the pointer stands
  void Pause();                       // long enough that the next click is no double click
  // DOS only: a snapshot once the shell asks for a key twice from here on.
  int DosSnap() { return input_.snap(); }

  // Runs TAVPICK.EXE on DOS, with snapshots of the machine before and after
  // (C:\BEFORE.BIN, C:\FINAL.BIN).
  void RunDos(const ShellRun& run = {});
  // Runs the shell on the headless machine with the same tail and input.
  int RunHost(const ShellRun& run = {});

  Snapshot DosShot(int n) const { return dos_.snap(n); }
  // The program ended with exit code 0, and the timer vector, the video mode
  // and the speaker are as they were before it.
  void ExpectEndedCleanly() const;
  // Each hand-off file on DOS is there exactly when it is on the host, with
  // the same bytes.
  void ExpectSameHandOffFiles();
  bool DosHas(const std::string& dos_name) const { return dos_.exists(dos_name); }

  DosMachine dos_;
  InputScript input_{Mouse::Fed, 2};
};

}  // namespace dos_test
