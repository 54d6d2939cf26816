// TAVEDIT, the menu editor, as a whole.
#pragma once

namespace editor {

// One run of the editor: the menu that was on screen in the shell (or the
// top menu of the folder given), edited until the user leaves; the exit code.
int RunEditor();

}  // namespace editor
