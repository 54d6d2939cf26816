// The shell's settings and state: fixed at start-up, read and changed by the
// start-up flow, the loader, the selection loop and the hand-offs.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/text.h"
#include "menu/menufile.h"
#include "menu/menuscreen.h"
#include "toolkit/video.h"

namespace shell {

struct State {
  menu::Scheme colours;             // the scheme chosen by TAVSCRN
  bool mono;                  // true when the monochrome scheme is in use
  int16_t mouse;              // -1 when a mouse with at least one button is present, else 0
  core::Text menu_dir;        // MENUFILE + "\"
  core::Text temp_dir;        // MENUTEMP + "\", home of the hand-off files
  core::Text key;             // the scramble key
  core::Text header1;         // header lines from the command tail
  core::Text header2;
  core::Text menu_name;       // current menu file name
  core::Text menu_title;      // current menu title
  core::Text home_drive;      // such as "C:"
  core::Text home_dir;        // begins with "\"
  menu::MenuTable menu;             // the menu on screen and its parent link
  bool top_menu_unread;       // the top menu could not be read: told once in a hint, and by the exit code
  int16_t last_click_row;     // cell of the last left click that moved the selection; kept across menus
  int16_t last_click_col;
  tk::ScreenBuffer background;    // the empty menu screen, restored before every repaint
  // The screen under what covers it for a while: the idle saver, the help
  // box, a message, a launch's prompt. One at a time: each saves the screen
  // when it starts and is done with the copy before the selection loop polls again.
  tk::ScreenBuffer covered_screen;
};

extern State state;

void ResetState();                              // every field to its value before start-up
void WriteShadeRow();                           // the shade row on row 24 in the shade colour
void HideCursor();                              // the text cursor invisible, at row 23, column 1
void HidePointer();                             // pointer calls only when a mouse is present
void ShowPointer();
void DropPresses();                             // forgets mouse presses made while an overlay was up
// Message centred on row 25 in the item colour, kept until a key or the seconds have passed.
void TimedMessage(std::string_view text, int16_t seconds);
// text on row 25 over the screen for up to seconds (or until a key), then
// the screen exactly as it was.
void CoveredMessage(std::string_view text, int16_t seconds);
// A text that must not go into the launch batch: one with a character below
// code 32, which would end a line of the batch or change how it runs (the
// characters of core/batch_text.h are the other such).
bool HoldsControlCharacters(std::string_view text);
// Appends a file name to a directory text; false when the whole name does not fit.
bool JoinPath(const core::Text& dir, std::string_view name, core::Text& path);

}  // namespace shell
