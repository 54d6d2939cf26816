#include "bench/shell/installation.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "bench/shell/full_menu.h"
#include "core/text.h"
#include "menu/menufile.h"
#include "platform/host/dos_names.h"

namespace bench_shell {

Installation::~Installation() {
  if (root_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

bool Installation::create(std::string& error) {
  std::string pattern = (std::filesystem::temp_directory_path() / "tavlo-bench-shell-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    error = "cannot create a temporary folder: " + std::string(std::strerror(errno));
    return false;
  }
  root_ = pattern;
  menu_dir_ = root_ + "/menus";
  temp_dir_ = root_ + "/temp";
  if (mkdir(menu_dir_.c_str(), 0755) != 0 || mkdir(temp_dir_.c_str(), 0700) != 0) {
    error = "cannot create the menu and hand-off folders in " + root_;
    return false;
  }
  core::Text key, key_error;
  if (!menu::ScrambleKey(key, key_error)) {
    error = std::string(key_error.view());
    return false;
  }
  host::reset_drives();
  const std::string dos_name = host::dos_path(menu_dir_ + "/MAIN.MNU");
  if (dos_name.empty() || menu::WriteMenuFile(dos_name, FullMenu(), key.view()) != 0) {
    error = "cannot write " + menu_dir_ + "/MAIN.MNU";
    return false;
  }
  return true;
}

}  // namespace bench_shell
