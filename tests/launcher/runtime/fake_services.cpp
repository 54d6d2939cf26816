/*
 * Plays the launcher's services in memory, so that a test can script what happens and then check
 * the screen, the files and the children. Output of both kinds ends in the cell grid and the
 * transcript, with put_char and line_down doing the wrapping and scrolling. File names pass
 * through canonical before they are stored or looked up, which makes different spellings of one
 * name meet. A started child is recorded first and then handed to on_child, whose effects on files
 * and environment the launcher sees when the call returns.
 */
#include "tests/launcher/runtime/fake_services.h"

#include <algorithm>

#include "launcher/runtime/environment.h"

namespace player_test {
namespace {

std::string capitals(std::string s) {
  for (char& c : s) c = core::upper(c);
  return s;
}

// A DOS name in capitals with "\" separators.
std::string dos_form(std::string s) {
  for (char& c : s) c = core::upper(c == '/' ? '\\' : c);
  return s;
}

}  // namespace

FakeServices::FakeServices() : on_child(interpret), cells_(25, std::string(80, ' ')) {}

// DEL is tested before the general "/C " case, which would otherwise take "DEL" for a batch path.
// The test ignores case, but the name is cut from the original text: "/c del C:\T\A.BAT" drops 7
// characters and removes C:\T\A.BAT. For "/C C:\T\A.BAT 1 2", on_batch gets C:\T\A.BAT without the
// arguments.
void FakeServices::interpret(FakeServices& f, const Child& c) {
  if (!c.interpreter) return;
  std::string upper = capitals(c.args);
  if (upper.rfind("/C DEL ", 0) == 0) {
    f.remove_file(c.args.substr(7));
  } else if (upper.rfind("/C ", 0) == 0 && f.on_batch) {
    std::string path = c.args.substr(3);
    f.on_batch(f, path.substr(0, path.find(' ')));
  }
}

std::string FakeServices::row(int r) const { return cells_[r]; }

std::string FakeServices::screen() const {
  std::vector<std::string> rows;
  // In a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the row becomes empty
  // and can be dropped below when it is at the end.
  for (const auto& r : cells_) rows.push_back(r.substr(0, r.find_last_not_of(' ') + 1));
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  std::string out;
  for (const auto& r : rows) out += r + "\n";
  return out;
}

// With drive 2 and directory "menu", "a.bat" becomes C:\MENU\A.BAT; with an empty directory it
// becomes C:\A.BAT. "d:/x" becomes D:\X, since a name that starts with a separator skips the
// directory.
std::string FakeServices::canonical(std::string name) const {
  name = dos_form(name);
  int d = drive;
  if (name.size() >= 2 && name[1] == ':') {
    d = name[0] - 'A';
    name = name.substr(2);
  }
  if (name.empty() || name[0] != '\\') name = (directory.empty() ? "" : "\\" + dos_form(directory)) + "\\" + name;
  return std::string(1, static_cast<char>('A' + d)) + ":" + name;
}

void FakeServices::add_file(std::string name) { files_.insert(canonical(name)); }
void FakeServices::remove_file(const std::string& name) { files_.erase(canonical(name)); }
bool FakeServices::has_file(const std::string& name) const { return files_.count(canonical(name)) != 0; }

void FakeServices::set_env(const std::string& name, const std::string& value) {
  // The "=" is part of the prefix, so setting PATH leaves an entry such as PATHX alone. The name
  // is compared with its case.
  std::erase_if(environment, [&](const std::string& e) { return e.rfind(name + "=", 0) == 0; });
  environment.push_back(name + "=" + value);
}

void FakeServices::clear_screen() {
  ++clears;
  transcript += "<clear>";
  for (auto& r : cells_) r.assign(80, ' ');
}

void FakeServices::place_cursor(int r, int c) {
  cursor_row = r;
  cursor_col = c;
  pending_wrap_ = false;
}

void FakeServices::backspace() {
  // While a wrap is pending the cursor still stands on the last column, so the first backspace
  // only cancels the wrap and does not move.
  if (pending_wrap_) pending_wrap_ = false;
  else if (cursor_col > 0) --cursor_col;
}

void FakeServices::carriage_return() {
  transcript += '\r';
  cursor_col = 0;
  pending_wrap_ = false;
}

void FakeServices::line_down() {
  if (cursor_row < 24) {
    ++cursor_row;
    return;
  }
  // On the bottom row the grid scrolls: the top row is lost, a blank one comes in below, and
  // cursor_row stays 24.
  cells_.erase(cells_.begin());
  cells_.push_back(std::string(80, ' '));
}

void FakeServices::line_feed() {
  transcript += '\n';
  pending_wrap_ = false;
  line_down();
}

void FakeServices::put_char(uint8_t ch) {
  // The wrap is put off until another character arrives. A line of exactly 80 characters followed
  // by "\r\n" therefore moves down one row, not two, because both controls clear the pending wrap.
  if (pending_wrap_) {
    pending_wrap_ = false;
    cursor_col = 0;
    line_down();
  }
  cells_[cursor_row][cursor_col] = static_cast<char>(ch);
  transcript += static_cast<char>(ch);
  if (cursor_col == 79) pending_wrap_ = true;
  else ++cursor_col;
}

// Standard output goes to the same screen, through the teletype rules.
void FakeServices::write_output(std::string_view bytes) {
  for (char c : bytes) {
    if (c == '\r') carriage_return();
    else if (c == '\n') line_feed();
    else if (c == 7) bell();
    else put_char(static_cast<uint8_t>(c));
  }
}

bool FakeServices::read_key(std::string_view prompt) {
  // The prompt is written even when no key will come, so it shows on the screen after input has
  // ended too.
  write_output(prompt);
  if (!keys_come) return false;
  ++keys_read;
  transcript += "<key>";
  if (on_key) on_key(*this);
  return true;
}

bool FakeServices::environment_entry(std::size_t index, std::string_view& entry) {
  if (index >= environment.size()) return false;
  entry = environment[index];
  return true;
}

// As DOS: the entries of PATH separated by ";", empty ones passed over.
bool FakeServices::path_folder(std::size_t index, core::Text& folder) {
  std::string_view list;
  if (!launcher::find_variable(*this, "PATH", list)) return false;
  // For "C:\DOS;D:\X" and index 1, the first pass cuts off "C:\DOS;" and the second returns D:\X.
  // Index 2 finds the end of the list in that second pass and returns false.
  for (std::size_t i = 0;; ++i) {
    std::size_t end = std::min(list.find(';'), list.size());
    if (i == index) {
      folder.assign(list.substr(0, end));
      return true;
    }
    if (end == list.size()) return false;
    list.remove_prefix(end + 1);
  }
}

bool FakeServices::file_exists(std::string_view name) {
  probes.emplace_back(name);
  return has_file(std::string(name));
}

// Only drive 2 has a current directory here; other drives report the root as an empty path.
void FakeServices::current_dir(int d, core::Text& path) { path.assign(d == 2 ? directory : ""); }

bool FakeServices::bare_program_exists(std::string_view path) { return bare.count(canonical(std::string(path))) != 0; }

launcher::Started FakeServices::run_direct(std::string_view path, std::string_view args, uint8_t& exit_code) {
  children.push_back({false, std::string(path), std::string(args)});
  // The code is taken before on_child runs, so a handler that changes next_exit_code affects the
  // next child, not this one.
  exit_code = next_exit_code;
  on_child(*this, children.back());
  return launcher::Started::Ran;
}

launcher::Started FakeServices::run_interpreter(std::string_view comspec, std::string_view args) {
  // A failed start leaves no entry in children and does not call on_child.
  if (!interpreter_starts) return launcher::Started::Failed;
  children.push_back({true, std::string(comspec), std::string(args)});
  on_child(*this, children.back());
  return launcher::Started::Ran;
}

bool FakeServices::program_may_run(std::string_view name, std::string_view path) {
  // The question is recorded before the answer is worked out, so refused programs appear in
  // may_run_asked as well.
  may_run_asked.push_back(std::string(name) + " -> " + std::string(path));
  return refused.count(canonical(std::string(path))) == 0;
}

}  // namespace player_test
