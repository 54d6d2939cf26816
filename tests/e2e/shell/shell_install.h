// A throwaway installation of the menu shell for end-to-end runs: menu
// files written with the shell's own menu module, a private hand-off folder,
// the shell's command line for a tmux pane, and the hand-off files read back.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "menu/menufile.h"
#include "tests/support/installation.h"
#include "tests/support/sgr_row.h"

namespace e2e_shell {

// One entry of a fixture menu.
struct Entry {
  char letter;                  // 'A' to 'Z'
  std::string text;
  std::string command;          // program entry: the command; sub-menu entry: its file name
  std::string location = "C:\\";  // "[menu]" for a sub-menu entry
  std::string description = "";
  std::string pause = "N";
  std::string prompt = "N";
  std::string parameter_prompt = "";
};

// A menu table holding the entries, every other slot blank.
menu::MenuTable Menu(const std::vector<Entry>& entries, const std::string& parent_name,
                      const std::string& parent_title);

// The PC attribute a terminal cell shows (16 colours in PC order, blink in
// bit 7); -1 for a colour outside the 16.
int PcAttribute(const e2e::Shown& cell);

class Installation {
 public:
  Installation();                      // a new folder with menus/, temp/ (0700) and work/, removed when it goes
  Installation(const Installation&) = delete;
  Installation& operator=(const Installation&) = delete;

  bool ok() const { return base_.ok(); }
  bool write_menu(const std::string& name, const menu::MenuTable& table) const;  // into menus/; false when it fails
  bool remove_menu(const std::string& name) const;                                 // from menus/
  void write_temp(const std::string& name, const std::string& bytes) const;       // into temp/
  std::optional<std::string> read_temp(const std::string& name) const;             // any letter case; nullopt when missing
  std::string work_dos_dir() const;    // work/ as the shell sees it, such as \TMP\X\WORK
  const std::string& menus_dir() const { return base_.menus_dir(); }  // MENUFILE, a host path
  const std::string& temp_dir() const { return base_.temp_dir(); }    // MENUTEMP, a host path

  // The pane command: the shell with these arguments, started in work/ and
  // bounded by timeout, its exit status kept for exit_status(); before runs
  // first, for the shell alone, such as "ulimit -f 0" or "export LC_ALL=C".
  std::string shell_command(const std::string& program, const std::vector<std::string>& args,
                            const std::string& before = "") const;
  std::optional<int> exit_status(int wait_ms) const;  // nullopt when it has not ended by then

  // The CR LF lines of a file; nullopt when it is missing or does not end in CR LF.
  std::optional<std::vector<std::string>> temp_lines(const std::string& name) const;
  std::string unscrambled(std::string line) const;

 private:
  test_support::Installation base_;
};

}  // namespace e2e_shell
