// The form in which the editor edits one entry.
#pragma once

#include "menu/menufile.h"

namespace editor {

// Edits the entry of a slot in a framed form over the menu: a field for each
// of its fields, for a program or for a sub-menu. Every value is checked by
// the menu rules as its field is left, and the whole entry when the form is
// accepted; a refused value gets the error beep and a message on row 25, and
// its field stays open. True when the user accepted the form, with the entry
// in item; false after Esc, with item as it was.
bool EditEntry(int16_t slot, menu::MenuItem& item);

}  // namespace editor
