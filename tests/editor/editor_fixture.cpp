/*
 * Scripts the editor's input in virtual time, runs the editor on the headless machine, and reads
 * back the files, messages and beeps it left. Keys and clicks are queued first; RunEditor then
 * plays them, so results are looked at after it returns.
 */
#include "editor_fixture.h"

#include "editor/editor.h"
#include "platform/headless/headless.h"

namespace editor_test {

int EditorScenario::RunEditor() { return RunProgram(editor::RunEditor); }

menu::MenuTable EditorScenario::ReadMenu(const std::string& name) {
  menu::MenuTable table;
  EXPECT_EQ(menu::ReadMenuFile("C:\\MENUS\\" + name, table, key_), 0) << name;
  return table;
}

void EditorScenario::WriteReturnState(const std::string& menu, const std::string& title) {
  std::string bytes;
  // Each line is scrambled on its own, and its CR LF stays in clear.
  for (const std::string& line : {menu, title, std::string("C:"), std::string("\\")}) bytes += Scrambled(line) + "\r\n";
  WriteHost("C:\\TEMP\\$RETURN$.FIL", bytes);
}

uint32_t EditorScenario::Erase(int count) {
  for (int i = 0; i < count; ++i) Key(key::kBackspace, scan::kBackspace);
  return now();
}

uint32_t EditorScenario::DoubleClick(int row, int col) {
  Click(row, col);
  return Click(row, col, 200);
}

std::size_t EditorScenario::Beeps() const {
  std::size_t beeps = 0;
  for (const headless::Tone& tone : headless::tones())
    if (tone.hertz == kBeepHertz) ++beeps;
  return beeps;
}

std::string Message(const Screen& screen) {
  std::string row = screen.row(25);
  const std::size_t first = row.find_first_not_of(' ');
  // A blank row gives npos, and substr would throw on that as a start.
  if (first == std::string::npos) return "";
  return row.substr(first, row.find_last_not_of(' ') - first + 1);
}

}  // namespace editor_test
