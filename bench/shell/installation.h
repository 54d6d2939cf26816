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

  // False, with the reason in *error (which may be nullptr), when a folder
  // or the menu file could not be made.
  [[nodiscard]] bool create(std::string* error);
  const std::string& menu_dir() const { return base_.menus_dir(); }  // MENUFILE
  const std::string& temp_dir() const { return base_.temp_dir(); }   // MENUTEMP

 private:
  test_support::Installation base_;
};

}  // namespace bench_shell
