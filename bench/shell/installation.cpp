/*
 * The constructor has no way to report a failure, so create() asks base_ whether it is ok before
 * writing the menu; call it before using either folder.
 */
#include "bench/shell/installation.h"

#include "bench/shell/full_menu.h"
#include "platform/host/failure.h"

namespace bench_shell {

Installation::Installation() : base_({.name = "tavlo-bench-shell", .others = {}}) {}

bool Installation::create(std::string* error) {
  if (!base_.ok()) return host::failed(error, "cannot create a temporary folder with menu and hand-off folders");
  if (!base_.write_menu("MAIN.MNU", FullMenu()))
    return host::failed(error, "cannot write " + base_.menus_dir() + "/MAIN.MNU");
  return true;
}

}  // namespace bench_shell
