// The editor's loop: keys and clicks until the user leaves.
#pragma once

namespace editor {

// Shows the menu on screen and acts on keys and clicks until the user
// leaves, with the changes saved or discarded as he chose.
void RunLoop();

void ShowHelp();  // the box of the editor's keys until a key

}  // namespace editor
