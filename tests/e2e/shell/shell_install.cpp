/*
 * Builds a shell installation in a temporary folder, makes the command line that runs the shell
 * there, and reads back what the run leaves. Menu files and stale hand-off files go in before the
 * pane starts. The command then writes the shell's exit code to a status file in the root folder,
 * which exit_status polls. Hand-off files are best read after that, since the shell may still be
 * writing them earlier.
 */
#include "tests/e2e/shell/shell_install.h"


#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "core/text.h"
#include "platform/host/dos_names.h"
#include "tests/support/tmux_pane.h"

namespace e2e_shell {

namespace {

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// ANSI colour order (red before blue) to PC order (blue before red).
int PcColour(int ansi) {
  // The two orders differ by swapping bits 0 and 2: ANSI 1 (red) becomes 4, and bright ANSI 11
  // becomes 6 + 8 = 14.
  constexpr int kPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  if (ansi < 0 || ansi > 15) return -1;
  return kPc[ansi % 8] + (ansi >= 8 ? 8 : 0);
}

}  // namespace

menu::MenuTable Menu(const std::vector<Entry>& entries, const std::string& parent_name,
                      const std::string& parent_title) {
  menu::MenuTable table;
  table.clear();  // every field blank: no password anywhere
  for (const Entry& e : entries) {
    // The order of the table's fields, which is not the order of Entry's members; the index also
    // picks the width at which a longer text is cut.
    const std::string* in_file_order[] = {&e.text, &e.description, &e.location, &e.command,
                                          &e.pause, &e.prompt, &e.parameter_prompt};
    // The letter is not checked: anything outside 'A' to 'Z' would index past the slots.
    menu::MenuItem& item = table.items[e.letter - 'A'];
    for (int f = 0; f < 7; ++f)
      in_file_order[f]->copy(item.field(f), std::min<std::size_t>(in_file_order[f]->size(), menu::kFieldWidths[f]));
  }
  table.parent_name.assign(parent_name);
  table.parent_title.assign(parent_title);
  return table;
}

int PcAttribute(const e2e::Shown& cell) {
  // A negative colour is the terminal's default, taken as light grey on black, so a plain cell
  // gives 0x07. This must come before PcColour, which answers -1 for negatives.
  const int fg = PcColour(cell.fg < 0 ? 7 : cell.fg);
  const int bg = PcColour(cell.bg < 0 ? 0 : cell.bg);
  // A bright background would spill into bit 7, which means blink here.
  if (fg < 0 || bg < 0 || bg > 7) return -1;
  return fg | bg << 4 | (cell.blink ? 0x80 : 0);
}

Installation::Installation()
    : base_({.name = "tavlo-e2e-shell", .short_path = true, .others = {"work"}}) {}

bool Installation::write_menu(const std::string& name, const menu::MenuTable& table) const {
  return base_.write_menu(name, table);
}

bool Installation::remove_menu(const std::string& name) const {
  return std::remove((base_.menus_dir() + "/" + name).c_str()) == 0;
}

void Installation::write_temp(const std::string& name, const std::string& bytes) const {
  std::ofstream(base_.temp_dir() + "/" + name, std::ios::binary) << bytes;
}

// DOS names match without regard to case: the shell creates "$$menu$$.bat"
// and names it "$$MENU$$.BAT" elsewhere, and both are the one file.
std::optional<std::string> Installation::read_temp(const std::string& name) const {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(base_.temp_dir(), error)) {
    const std::string found = entry.path().filename().string();
    // The sizes are compared first because this form of std::equal reads name for as long as found
    // lasts.
    if (found.size() == name.size() &&
        std::equal(found.begin(), found.end(), name.begin(), [](char a, char b) { return core::upper(a) == core::upper(b); }))
      return ReadFile(entry.path().string());
  }
  return std::nullopt;
}

std::string Installation::work_dos_dir() const {
  std::string dir = host::dos_path(base_.host("work"));
  return dir.size() > 2 ? dir.substr(2) : dir;
}

std::string Installation::shell_command(const std::string& program, const std::vector<std::string>& args,
                                        const std::string& before) const {
  // The parentheses keep the exports and before in a subshell, which exec replaces. A limit such
  // as "ulimit -f 0" therefore does not stop the outer shell from writing the status file. The
  // final sleep keeps the pane open to be read.
  std::string command = "cd ";
  for (const std::string& part : {e2e::quoted(base_.host("work")), std::string(" && (export MENUFILE="), e2e::quoted(base_.menus_dir()),
                                  std::string(" MENUTEMP="), e2e::quoted(base_.temp_dir()), std::string("; "), before,
                                  std::string(before.empty() ? "" : "; "), std::string("exec timeout --foreground 60 "),
                                  e2e::quoted(program)})
    command.append(part);
  for (const std::string& a : args) command.append(" ").append(e2e::quoted(a));
  return command.append("); echo $? > ").append(e2e::quoted(base_.root() + "/status")).append("; sleep 60");
}

std::optional<int> Installation::exit_status(int wait_ms) const {
  for (int waited = 0;; waited += 50) {
    std::optional<std::string> status = ReadFile(base_.root() + "/status");
    // The redirection creates the file empty before echo fills it, so only a closing newline
    // proves the code is complete.
    if (status && !status->empty() && status->back() == '\n') return std::atoi(status->c_str());
    if (waited >= wait_ms) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

std::optional<std::vector<std::string>> Installation::temp_lines(const std::string& name) const {
  std::optional<std::string> bytes = read_temp(name);
  if (!bytes) return std::nullopt;
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes->size()) {
    std::size_t end = bytes->find("\r\n", start);
    // A tail without CR LF rejects the whole file, while an empty file gives an empty list.
    if (end == std::string::npos) return std::nullopt;
    lines.push_back(bytes->substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::string Installation::unscrambled(std::string line) const {
  // Works in place on the by-value copy, with the installation's own key.
  menu::Scramble(line.data(), line.size(), base_.key());
  return line;
}

}  // namespace e2e_shell
