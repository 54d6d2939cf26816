// The return-state file left by the last launch, taken back at start-up.
#include "shell/returnstate.h"

#include "menu/returnfile.h"
#include "shell/handoff.h"
#include "shell/state.h"
#include "toolkit/files.h"
#include "toolkit/helpers.h"

namespace shell {

// A file with fewer than four lines leaves the missing texts empty; an empty
// home drive or directory is then taken from the current ones by the caller.
// One larger than the file can be counts as no file at all (the top menu,
// the start-up title and the current drive and directory), and is deleted
// as a read one is.
bool ReadReturnState() {
  core::Text path, answer;
  if (!JoinPath(state.temp_dir, menu::kReturnFile, path)) return false;
  tk::FILEXST(path.view(), answer);
  if (answer != "Y") return false;
  menu::ReturnState read;
  const bool usable = menu::ReadReturnFile(path.view(), state.key.view(), read) == pc::kOk;
  if (usable) {
    state.menu_name = read.menu_name;
    state.menu_title = read.menu_title;
    state.home_drive = read.home_drive;
    state.home_dir = read.home_dir;
  }
  int16_t status;
  tk::DeleteFile(path.view(), status);
  return usable;
}

}  // namespace shell
