// What the editor's keys do to the menus: each command acts on the menu on
// screen and its highlighted slot, checks the change with the menu rules and
// leaves the screen to be drawn again.
#pragma once

#include <cstdint>

namespace editor {

void Select(int16_t slot);   // moves the highlight
void OpenEntry();            // Enter: a new entry in an empty slot, the sub-menu of a sub-menu entry, else the form
void EditSelected();         // F4: the form, also for a sub-menu entry
void NewEntry();             // Ins: a new entry in an empty slot
void DeleteEntry();          // Del: after a question, and its sub-menu's file after another
void MoveEntry(int step);    // swaps the entry with the one above (-1) or below (1)
void CopyEntry();            // F5
void PasteEntry();           // F6: into the highlighted slot
void EditTitle();            // F3: the title of the menu on screen
bool Save();                 // F2: every changed menu; true when nothing is left to save
bool Back();                 // Esc: the parent menu; false when the editor is to end

}  // namespace editor
