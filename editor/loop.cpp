// RunLoop: each key or click to its command, the screen drawn again after it.
#include "editor/loop.h"

#include "editor/commands.h"
#include "editor/screen.h"
#include "editor/state.h"
#include "menu/menuscreen.h"
#include "toolkit/events.h"
#include "toolkit/keycodes.h"
#include "toolkit/reader.h"
#include "toolkit/video.h"

namespace editor {

namespace {

constexpr int16_t kSlotsPerColumn = 13;

// Arrows walk the slots as in the shell: Up and Down through all 26, Left
// and Right between the two columns.
bool MoveHighlight(uint8_t scan) {
  const int16_t s = state.selection;
  switch (scan) {
    case tk::scan::kUp: Select(s == 1 ? int16_t(menu::kSlots) : int16_t(s - 1)); return true;
    case tk::scan::kDown: Select(s == menu::kSlots ? int16_t(1) : int16_t(s + 1)); return true;
    case tk::scan::kLeft: Select(s > kSlotsPerColumn ? int16_t(s - kSlotsPerColumn) : s); return true;
    case tk::scan::kRight: Select(s <= kSlotsPerColumn ? int16_t(s + kSlotsPerColumn) : s); return true;
    case tk::scan::kHome: Select(1); return true;
    case tk::scan::kEnd: Select(menu::kSlots); return true;
    default: return false;
  }
}

// The command of a key; false when the editor is to end.
bool Dispatch(pc::KeyStroke key) {
  if (key.ascii != 0) {
    const char letter = core::upper(static_cast<char>(key.ascii));
    if (letter >= 'A' && letter <= 'Z') Select(static_cast<int16_t>(letter - 'A' + 1));
    else if (key.ascii == tk::key::kEnter) OpenEntry();
    else if (key.ascii == tk::key::kEsc) return Back();
    return true;
  }
  if (MoveHighlight(key.scan)) return true;
  switch (key.scan) {
    case tk::scan::F(1): ShowHelp(); break;
    case tk::scan::F(2): Save(); break;
    case tk::scan::F(3): EditTitle(); break;
    case tk::scan::F(4): EditSelected(); break;
    case tk::scan::F(5): CopyEntry(); break;
    case tk::scan::F(6): PasteEntry(); break;
    case tk::scan::kIns: NewEntry(); break;
    case tk::scan::kDel: DeleteEntry(); break;
    case tk::scan::kCtrlUp:
    case tk::scan::kAltUp: MoveEntry(-1); break;
    case tk::scan::kCtrlDown:
    case tk::scan::kAltDown: MoveEntry(1); break;
    default: break;
  }
  return true;
}

// In the reader mode the cursor rests on the highlighted entry's first letter.
void RestCursor() {
  if (!tk::ReaderMode()) return;
  int16_t row = 0;
  int16_t col = 0;
  menu::ItemCell(state.selection, row, col);
  tk::PlaceCursor(row, col);
}

}  // namespace

// A click selects the slot under it; a second click on that slot within a
// second edits it as Enter does; a double click on a label of the bar is
// its key; the right button is Esc.
void RunLoop() {
  tk::EventSource events(state.mouse);
  int16_t clicked_slot = 0;
  for (;;) {
    DrawScreen();
    RestCursor();
    const tk::Event event = events.next();
    pc::KeyStroke key = event.key;
    if (event.left) {
      const int16_t slot = menu::ItemAtCell(event.row, event.col);
      pc::KeyStroke label;
      if (event.double_click && slot != 0 && slot == clicked_slot) {
        key = pc::KeyStroke{tk::key::kEnter, 0};
      } else if (event.double_click && BarKeyAt(event.row, event.col, label)) {
        key = label;
      } else {
        if (event.double_click) events.remember_click(event);
        clicked_slot = slot;
        if (slot != 0) Select(slot);
        continue;
      }
    }
    if (event.right) key = pc::KeyStroke{tk::key::kEsc, 0};
    if (!Dispatch(key)) return;
  }
}

}  // namespace editor
