// The menus the editor holds in memory, and what it learns about the others
// from the folder: reading, creating and saving menus, noticing another
// writer, and walking the parent links and the sub-menu entries.
#pragma once

#include <cstdint>
#include <string_view>
#include "platform/pc.h"

#include "core/text.h"
#include "editor/state.h"

namespace editor {

enum class Opened : uint8_t {
  kHeld,        // the menu is in memory now
  kMissing,     // there is no such file
  kNoRoom,      // every place holds a changed menu or the one on screen
  kUnreadable,  // the file is there but cannot be read
};

// The held menu of that file name, or nullptr.
OpenMenu* Held(std::string_view file);

// The menu of that file in memory, read from the folder when it is not held
// yet. A place is made by letting go of a menu that is neither changed nor on
// screen. status: why the file could not be read (kUnreadable), else 0.
Opened Open(std::string_view file, OpenMenu*& menu, int16_t& status);

// A new, empty menu that the folder does not have yet, with its parent link;
// changed, so that the next save writes it.
Opened Create(std::string_view file, std::string_view parent_name, std::string_view parent_title,
              OpenMenu*& menu);

// Places that Open or Create could use now.
int FreePlaces();

void Forget(OpenMenu& menu);                 // lets go of a held menu and its changes
// Lets go of a new menu that no held entry opens any more: its entry was
// changed or cleared before it was ever saved.
void ForgetIfOrphan(std::string_view file);

bool AnyChanged();                           // changed menus or deletions wait for a save
// The status of a read that found no such file, nor perhaps its folder:
// only then is a menu file new to the folder. Any other failure is of a
// file that is there, which the editor never replaces unread.
bool IsMissing(int16_t status);
bool MenuFileExists(std::string_view file);  // in the menu folder, readable or not

// " Cannot read SUB.MNU: not a regular file (access denied) ": the file,
// why it could not be read (status of the read) and the DOS status's name
// when that says something else.
core::Text CannotRead(std::string_view file, int16_t status);

// The 32-bit signature of the file's bytes; status of the read.
[[nodiscard]] pc::Status Signature(std::string_view file, uint32_t& signature);
[[nodiscard]] pc::Status Reread(OpenMenu& menu);              // the file again, the menu's changes dropped
[[nodiscard]] pc::Status Write(OpenMenu& menu);               // saved whole or not at all; unchanged afterwards

// True when file names the menu on screen or one above it, following the
// parent links up to the top menu.
bool IsHereOrAbove(std::string_view file);

// True when an entry of a menu reached from the top menu opens file; held
// menus count as they are in memory. Also true when there are more menus
// than the walk can keep track of, so that nothing is taken for unused.
bool OpenedByAnEntry(std::string_view file);

}  // namespace editor
