// ShowHelp: the editor's keys in a framed box over the menu.
#include "editor/loop.h"
#include "editor/screen.h"
#include "editor/state.h"
#include "toolkit/helpers.h"
#include "toolkit/sound.h"
#include "toolkit/video.h"

namespace editor {

namespace {

// There is no bottom row here: ShowHelp works it out from the number of lines.
constexpr int16_t kTop = 4, kLeft = 8, kRight = 73;

// Plain text with no link to the code that handles the keys, so a key changed in Dispatch or
// LeaveBy must be changed here by hand. An empty string makes a blank row.
constexpr std::string_view kLines[] = {
    "Arrows, letters  move the highlight",
    "Enter            edit the entry, open the sub-menu of a sub-menu",
    "                 entry, or make a new entry in an empty slot",
    "F4               edit the entry, also a sub-menu entry",
    "Ins              a new entry in an empty slot",
    "Del              delete the entry (you are asked first)",
    "Ctrl-Up, -Down   move the entry up or down (also Alt-Up, -Down)",
    "F5, F6           copy the entry; paste it into the slot",
    "F3               edit the title of this menu",
    "F2               save every changed menu",
    "Esc              back to the parent menu; on the top menu, leave",
    "Mouse            click: select; double click: Enter; right: Esc",
    "",
    "In the form      Enter or Tab: next field   Shift-Tab: back",
    "                 F2: done   F3: show the password   Esc: cancel",
};
constexpr int16_t kLineCount = static_cast<int16_t>(sizeof kLines / sizeof kLines[0]);

// Text starts one column inside the box, in column 9, and may run to column 73, which leaves 65
// characters. A longer line stops the build.
constexpr bool LinesFit() {
  for (std::string_view line : kLines)
    if (line.size() > static_cast<std::size_t>(kRight - kLeft)) return false;
  return true;
}
static_assert(LinesFit(), "every line fits the box after its first blank column");

}  // namespace

void ShowHelp() {
  // With 15 lines from row 4 the last row is 18.
  DrawBox(kTop, kLeft, static_cast<int16_t>(kTop + kLineCount - 1), kRight, " Keys of the menu editor ");
  HidePointer();
  for (int16_t i = 0; i < kLineCount; ++i)
    tk::PutText(kLines[i], static_cast<int16_t>(kTop + i), static_cast<int16_t>(kLeft + 1), state.colours.item, 0, 1);
  ShowPointer();
  ShowMessage(" Press any key to continue ");
  core::Text key;
  // The key only ends the wait and is dropped. The box stays until RunLoop draws the screen again.
  tk::PAUSE(key);
}

}  // namespace editor
