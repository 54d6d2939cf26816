// The scenario fixture: fixture files, the input script, snapshots by tick hook.
#include "tests/support/headless_scenario.h"

#include <fstream>
#include <sstream>

#include "platform/pc.h"

namespace test_support {

namespace {

struct Action {
  uint32_t at_ms;
  std::function<void()> run;
  bool done;
};

std::vector<Action>& Actions() {
  static std::vector<Action> actions;
  return actions;
}

std::vector<Screen>& Shots() {
  static std::vector<Screen> shots;
  return shots;
}

// Runs from the timer tick during a program's run; the on-screen clock
// chains to it.
void OnTick() {
  uint32_t now = headless::now_ms();
  for (Action& a : Actions())
    if (!a.done && a.at_ms <= now) {
      a.done = true;
      a.run();
    }
}

}  // namespace

std::string Screen::text(int row, int col, int length) const {
  std::string s;
  for (int i = 0; i < length; ++i) s.push_back(static_cast<char>(ch(row, col + i)));
  return s;
}

bool Screen::same_except_clock(const Screen& other) const {
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col) {
      if (row == 1 && col >= 71 && col <= 77) continue;
      if (ch(row, col) != other.ch(row, col) || attr(row, col) != other.attr(row, col)) return false;
    }
  return true;
}

void HeadlessScenario::SetUp() {
  headless::reset();
  Actions().clear();
  Shots().clear();
  EXPECT_EQ(pc::make_dir("C:\\MENUS", pc::Access::Shared), pc::kOk);
  EXPECT_EQ(pc::make_dir("C:\\TEMP", pc::Access::Private), pc::kOk);
  headless::set_env("MENUFILE", "C:\\MENUS");
  headless::set_env("MENUTEMP", "C:\\TEMP");
  pc::set_tick_hook(OnTick);
  core::Text key, error;
  ASSERT_TRUE(menu::ScrambleKey(key, error));
  key_ = std::string(key.view());
  t_ = 1000;
}

void HeadlessScenario::TearDown() { pc::set_tick_hook(nullptr); }

menu::MenuTable HeadlessScenario::Menu(const std::vector<Entry>& entries, const std::string& parent,
                                     const std::string& parent_title) {
  menu::MenuTable t;
  t.clear();
  for (const Entry& e : entries) {
    menu::MenuItem& item = t.items[e.letter - 'A'];
    item.text.set(e.text);
    item.description.set(e.description);
    item.location.set(e.location);
    item.command.set(e.command);
    item.pause.set(e.pause);
    item.prompt.set(e.prompt);
    item.parameter_prompt.set(e.parameter_prompt);
    item.password.set(e.password);
  }
  t.parent_name.assign(parent);
  t.parent_title.assign(parent_title);
  return t;
}

void HeadlessScenario::WriteMenu(const std::string& name, const menu::MenuTable& table) {
  ASSERT_EQ(menu::WriteMenuFile("C:\\MENUS\\" + name, table, key_), 0) << name;
}

void HeadlessScenario::WriteHost(const std::string& dos_name, const std::string& bytes) {
  std::ofstream out(headless::host_path(dos_name), std::ios::binary);
  out << bytes;
}

std::string HeadlessScenario::ReadHost(const std::string& dos_name) {
  std::ifstream in(headless::host_path(dos_name), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool HeadlessScenario::Exists(const std::string& dos_name) {
  pc::FileHandle h;
  if (pc::file_open_read(dos_name, h) != 0) return false;
  EXPECT_EQ(pc::file_close(h), pc::kOk);
  return true;
}

std::string HeadlessScenario::Scrambled(std::string text) const {
  menu::Scramble(text.data(), text.size(), key_);
  return text;
}

std::vector<std::string> HeadlessScenario::Lines(const std::string& dos_name) {
  std::string bytes = ReadHost(dos_name);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t cr = bytes.find("\r\n", start);
    if (cr == std::string::npos) {
      ADD_FAILURE() << dos_name << ": bytes after the last CR LF";
      break;
    }
    lines.push_back(bytes.substr(start, cr - start));
    start = cr + 2;
  }
  return lines;
}

std::vector<std::string> HeadlessScenario::ReturnState() {
  std::vector<std::string> lines = Lines("C:\\TEMP\\$RETURN$.FIL");
  for (std::string& l : lines) l = Scrambled(l);
  return lines;
}

uint32_t HeadlessScenario::Key(uint8_t ascii, uint8_t scan) {
  t_ += 400;
  headless::key_at(t_, ascii, scan);
  return t_;
}

uint32_t HeadlessScenario::Type(const std::string& text) {
  for (char c : text) Key(static_cast<uint8_t>(c));
  return t_;
}

uint32_t HeadlessScenario::Click(int row, int col, uint32_t after_ms) {
  t_ += after_ms;
  headless::mouse_move_at(t_, (col - 1) * 8 + 3, (row - 1) * 8 + 3);
  headless::left_press_at(t_);
  return t_;
}

uint32_t HeadlessScenario::RightClick() {
  t_ += 400;
  headless::right_press_at(t_);
  return t_;
}

uint32_t HeadlessScenario::Wait(uint32_t ms) { return t_ += ms; }

int HeadlessScenario::Snap(uint32_t delay_ms) {
  int index = static_cast<int>(Shots().size());
  Shots().emplace_back();
  t_ += delay_ms;
  Do(t_, [index] {
    Screen& shot = Shots()[index];
    std::memcpy(shot.bytes.data(), pc::video_memory(), 4000);
    pc::cursor_position(shot.cursor_row, shot.cursor_col);
  });
  return index;
}

void HeadlessScenario::Do(uint32_t at_ms, std::function<void()> action) {
  Actions().push_back(Action{at_ms, std::move(action), false});
}

const Screen& HeadlessScenario::Shot(int index) const { return Shots()[index]; }

int HeadlessScenario::RunProgram(int (*program)()) {
  int code = headless::run(program);
  for (const Action& a : Actions())
    if (!a.done && a.at_ms <= headless::now_ms()) ADD_FAILURE() << "action at " << a.at_ms << " ms not run";
  return code;
}

}  // namespace test_support
