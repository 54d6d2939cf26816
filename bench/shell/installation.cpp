#include "bench/shell/installation.h"

#include "bench/shell/full_menu.h"

namespace bench_shell {

Installation::Installation() : base_({.name = "tavlo-bench-shell", .others = {}}) {}

bool Installation::create(std::string& error) {
  if (!base_.ok()) {
    error = "cannot create a temporary folder with menu and hand-off folders";
    return false;
  }
  if (!base_.write_menu("MAIN.MNU", FullMenu())) {
    error = "cannot write " + base_.menus_dir() + "/MAIN.MNU";
    return false;
  }
  return true;
}

}  // namespace bench_shell
