// A throwaway installation of the shell for the terminal benchmark: a new
// temporary folder with a menu folder holding the full MAIN.MNU and a
// private hand-off folder (mode 0700), removed again when it goes.
#pragma once

#include <string>

namespace bench_shell {

class Installation {
 public:
  Installation() = default;
  Installation(const Installation&) = delete;
  Installation& operator=(const Installation&) = delete;
  ~Installation();                          // removes the whole folder

  bool create(std::string& error);          // false with a message when a folder or the menu file fails
  const std::string& menu_dir() const { return menu_dir_; }  // MENUFILE
  const std::string& temp_dir() const { return temp_dir_; }  // MENUTEMP

 private:
  std::string root_, menu_dir_, temp_dir_;
};

}  // namespace bench_shell
