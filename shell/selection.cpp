// RunSelection: show the highlight, re-arm, poll, locate clicks, dispatch keys.
#include "shell/selection.h"

#include "platform/pc.h"
#include "shell/activate.h"
#include "shell/drawmenu.h"
#include "shell/editor.h"
#include "shell/help.h"
#include "shell/handoff.h"
#include "shell/loadmenu.h"
#include "shell/saver.h"
#include "shell/state.h"
#include "toolkit/helpers.h"
#include "toolkit/events.h"
#include "toolkit/input.h"
#include "toolkit/keycodes.h"
#include "toolkit/reader.h"
#include "toolkit/video.h"

namespace shell {

namespace {

constexpr uint32_t kIdleMs = 120000;  // the saver starts after this long without input

// What the loop does next: step 1 (show), step 2 (re-arm), a fresh start on
// slot 1 with the click time forgotten, or exit.
enum class Next { Show, Rearm, Restart, Exit };

struct Loop {
  int16_t selection;
  int16_t row, col;         // the highlight cell, from ItemCell
  core::Text highlighted;   // the slot text last drawn in the highlight colour
  uint32_t idle_start;
  tk::EventSource events;   // keys and clicks; it remembers the last click for the double-click test
};

void Select(Loop& l, int16_t slot) {
  l.selection = slot;
  menu::ItemCell(slot, l.row, l.col);
}

void WriteBack(const Loop& l) {
  HidePointer();
  tk::PutText(l.highlighted.view(), l.row, l.col, state.colours.item, 0, 1);
  ShowPointer();
}

void Highlight(Loop& l) {
  HidePointer();
  l.highlighted.assign(state.menu.items[l.selection - 1].text.view());
  tk::PutText(l.highlighted.view(), l.row, l.col, state.colours.highlight, 0, 1);
  ShowPointer();
}

void ShowDescription(const Loop& l) { menu::ShowDescription(state.menu.items[l.selection - 1], state.colours); }

Next ChangeMenu(std::string_view name, std::string_view title) {
  core::Text new_name(name), new_title(title);  // copies: the names may live in the table being replaced
  state.menu_name = new_name;
  state.menu_title = new_title;
  LoadMenu();
  DrawMenu();
  return Next::Restart;
}

Next Activate(Loop& l) {
  if (ActivateItem(l.selection)) Select(l, 1);
  return Next::Show;
}

Next Escape() {
  if (state.menu.parent_name == menu::kNoParent) {
    DeleteHandOffFiles();
    return Next::Exit;
  }
  return ChangeMenu(state.menu.parent_name.view(), state.menu.parent_title.view());
}

Next Move(Loop& l, int16_t slot) {
  WriteBack(l);
  Select(l, slot);
  return Next::Show;
}

Next Dispatch(Loop& l, int16_t ascii, int16_t scan) {
  if (ascii != 0) {
    char key = core::upper(static_cast<char>(ascii));
    if (key >= 'A' && key <= 'Z') {
      WriteBack(l);
      Select(l, static_cast<int16_t>(key - 64));
      Highlight(l);
      return Activate(l);
    }
    if (ascii == tk::key::kEnter) return Activate(l);
    if (ascii == tk::key::kEsc) return Escape();
    return Next::Rearm;
  }
  switch (scan) {
    case tk::scan::kUp: return Move(l, l.selection == 1 ? int16_t(menu::kSlots) : int16_t(l.selection - 1));
    case tk::scan::kDown: return Move(l, l.selection == menu::kSlots ? int16_t(1) : int16_t(l.selection + 1));
    case tk::scan::kLeft: return Move(l, l.selection > 13 ? int16_t(l.selection - 13) : l.selection);
    case tk::scan::kRight: return Move(l, l.selection < 14 ? int16_t(l.selection + 13) : l.selection);
    case tk::scan::Alt('X'): return Next::Exit;
    case tk::scan::Alt('M'): return ChangeMenu(menu::kTopMenuFile, menu::kTopTitle);
    case tk::scan::Alt('C'): StartEditor(); return Next::Rearm;
    case tk::scan::Alt('H'): ShowHelp(); return Next::Rearm;
    default: return Next::Rearm;
  }
}

// A left click: the corner and the bar labels act on a double click, a
// double click on the cell clicked last is Enter, any other click on a slot
// moves the highlight there. Gives false when the click was consumed here.
bool LeftClick(Loop& l, const tk::Event& click, int16_t& ascii, int16_t& scan, Next& next) {
  const int16_t row = click.row, col = click.col;
  bool dbl = click.double_click;
  if (dbl) {
    if (row == 1 && col == 1) scan = tk::scan::Alt('C');
    else if (BarKeyAt(row, col) != 0) scan = BarKeyAt(row, col);
    else if (row == state.last_click_row && col == state.last_click_col) scan = 0;
    else dbl = false;
  }
  if (dbl) {
    ascii = scan ? 0 : tk::key::kEnter;
    return true;
  }
  if (click.double_click) l.events.remember_click(click);
  int16_t slot = menu::ItemAtCell(row, col);
  if (slot == 0) {
    next = Next::Rearm;
    return false;
  }
  WriteBack(l);
  Select(l, slot);
  state.last_click_row = row;
  state.last_click_col = col;
  next = Next::Show;
  return false;
}

// The next event, running the saver whenever the idle time passes; in the
// reader mode with the cursor on the highlighted entry and no saver.
tk::Event NextEvent(Loop& l) {
  if (tk::ReaderMode()) {
    tk::PlaceCursor(l.row, l.col);
    return l.events.next();
  }
  tk::Event event = l.events.next_by(l.idle_start + kIdleMs + 1);
  while (event.deadline) {
    l.idle_start = IdleSaver();
    event = l.events.next_by(l.idle_start + kIdleMs + 1);
  }
  return event;
}

// Waits for input, then gives the effect of what came.
Next Poll(Loop& l) {
  tk::Event event = NextEvent(l);
  int16_t ascii = event.key.ascii, scan = event.key.scan;
  if (event.left) {
    Next next;
    if (!LeftClick(l, event, ascii, scan, next)) return next;
  }
  if (event.right) {
    ascii = tk::key::kEsc;
    scan = 0;
  }
  return Dispatch(l, ascii, scan);
}

}  // namespace

void RunSelection() {
  Loop l{1, 0, 0, {}, 0, tk::EventSource(state.mouse != 0)};
  Next next = Next::Restart;
  for (;;) {
    switch (next) {
      case Next::Exit:
        Exit();
        return;
      case Next::Restart:
        Select(l, 1);
        l.events.forget_clicks();
        [[fallthrough]];
      case Next::Show:
        Highlight(l);
        ShowDescription(l);
        [[fallthrough]];
      case Next::Rearm:
        tk::KEYFLUSH();
        l.idle_start = pc::monotonic_ms();
        break;
    }
    next = Poll(l);
  }
}

}  // namespace shell
