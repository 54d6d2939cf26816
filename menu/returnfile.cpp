// The return-state file's four lines, read back.
#include "menu/returnfile.h"

#include "menu/menufile.h"
#include "menu/scrambledlines.h"
#include "toolkit/files.h"
#include "toolkit/helpers.h"

namespace menu {

namespace {

constexpr int16_t kHighClass = 16;  // FindClass: codes 128 to 255

void BlankHighCharacters(core::Text& text) {
  int16_t at;
  for (tk::FindClass(text.view(), kHighClass, at); at != 0; tk::FindClass(text.view(), kHighClass, at))
    text[at - 1] = ' ';
}

}  // namespace

pc::Status ReadReturnFile(std::string_view dos_name, std::string_view key, ReturnState& state) {
  core::Text* lines[4] = {&state.menu_name, &state.menu_title, &state.home_drive, &state.home_dir};
  for (core::Text* line : lines) line->clear();
  ScrambledLines reader;
  pc::Status status = reader.open(dos_name, kReturnFileMostBytes);
  if (status != pc::kOk) return status;
  for (core::Text* line : lines)
    if (reader.next(*line)) Scramble(*line, key);
  status = reader.status();
  if (status != pc::kOk) {
    for (core::Text* line : lines) line->clear();
    return status;
  }
  BlankHighCharacters(state.menu_name);
  BlankHighCharacters(state.menu_title);
  for (core::Text* line : lines) tk::STRIP(*line);
  return pc::kOk;
}

}  // namespace menu
