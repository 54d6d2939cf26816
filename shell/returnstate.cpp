// The return-state file: four scrambled lines left by the last launch.
#include "shell/returnstate.h"

#include "shell/handoff.h"
#include "shell/scrambledlines.h"
#include "shell/state.h"
#include "toolkit/files.h"
#include "toolkit/helpers.h"

namespace shell {

namespace {

constexpr int16_t kHighClass = 16;  // FindClass: codes 128 to 255

void BlankHighCharacters(core::Text& text) {
  int16_t at;
  for (tk::FindClass(text.view(), kHighClass, at); at != 0; tk::FindClass(text.view(), kHighClass, at))
    text[at - 1] = ' ';
}

}  // namespace

// A file with fewer than four lines leaves the missing texts empty; an empty
// home drive or directory is then taken from the current ones by the caller.
bool ReadReturnState() {
  core::Text path, answer;
  if (!JoinPath(state.temp_dir, kReturnFile, path)) return false;
  tk::FILEXST(path.view(), answer);
  if (answer != "Y") return false;
  core::Text* lines[4] = {&state.menu_name, &state.menu_title, &state.home_drive, &state.home_dir};
  ScrambledLines reader;
  reader.open(path.view());
  for (core::Text* line : lines) {
    line->clear();
    if (reader.next(*line)) Scramble(*line, state.key.view());
  }
  reader.close();
  BlankHighCharacters(state.menu_name);
  BlankHighCharacters(state.menu_title);
  for (core::Text* line : lines) tk::STRIP(*line);
  int16_t status;
  tk::DeleteFile(path.view(), status);
  return true;
}

}  // namespace shell
