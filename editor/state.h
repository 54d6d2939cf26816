// The editor's settings and state: fixed at start-up, read and changed by
// the screen, the form and the commands.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/text.h"
#include "menu/menufile.h"
#include "menu/menuscreen.h"
#include "toolkit/events.h"
#include "toolkit/video.h"

namespace editor {

// A menu file's name as entries name it: NAME.MNU, at most 12 characters.
class MenuName {
 public:
  static constexpr std::size_t kMax = 12;
  std::string_view view() const { return std::string_view(bytes_, len_); }
  bool empty() const { return len_ == 0; }
  // The trimmed name in capitals; false (and empty) when it is no menu file name.
  bool assign(std::string_view name);
  void clear() { len_ = 0; }

 private:
  uint8_t len_ = 0;
  char bytes_[kMax] = {};
};

// One menu file held in memory: the one on screen, one changed and not yet
// saved, or one read on the way to another.
struct OpenMenu {
  bool in_use;
  MenuName file;
  menu::MenuTable table;
  bool changed;         // differs from the file in the folder
  bool on_disk;         // the file was there when it was read (or has been saved)
  uint32_t signature;   // of the file's bytes when read or written, to notice another writer
};

constexpr int kOpenMenus = 4;        // held at once; the changed ones stay until they are saved
constexpr int kPendingDeletes = 8;   // menu files to delete at the next save

struct State {
  menu::Scheme colours;
  bool mono;
  bool mouse;                  // a mouse driver with at least one button
  core::Text key;              // the scramble key
  core::Text menu_dir;         // MENUFILE or the folder given, + "\"
  core::Text header1;          // header lines from the command tail
  core::Text header2;
  tk::ScreenBuffer background; // the frame without anything of a menu
  OpenMenu menus[kOpenMenus];
  int current;                 // the menu on screen, an index into menus
  core::Text title;            // the title it is shown with
  int16_t selection;           // the highlighted slot, 1 to 26
  bool clipboard_full;
  menu::MenuItem clipboard;   // the entry copied last
  MenuName deletions[kPendingDeletes];  // menu files the user chose to delete with their entries
  int deletion_count;
  menu::MenuTable scratch;    // a menu read for a moment while walking the menus
};

extern State state;

OpenMenu& Current();                               // the menu on screen
menu::MenuItem& Selected();                       // its highlighted entry
bool JoinMenuPath(std::string_view name, core::Text& path);  // menu folder + name; false when it does not fit
void HidePointer();                                // pointer calls only when a mouse is present
void ShowPointer();

}  // namespace editor
