// A throwaway installation of the shell for the terminal benchmark: a new
// temporary folder with a menu folder holding the full MAIN.MNU and a
// private hand-off folder (mode 0700), removed again when it goes.
#pragma once

#include <string>

#include "tests/support/installation.h"

namespace bench_shell {

class Installation {
 public:
  Installation();

  bool create(std::string& error);          // false with a message when a folder or the menu file fails
  const std::string& menu_dir() const { return base_.menus_dir(); }  // MENUFILE
  const std::string& temp_dir() const { return base_.temp_dir(); }   // MENUTEMP

 private:
  test_support::Installation base_;
};

}  // namespace bench_shell
