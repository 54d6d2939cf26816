#include "tests/support/installation.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "core/text.h"
#include "platform/host/dos_names.h"
#include "tests/support/tmux_pane.h"

namespace test_support {
namespace {

std::string parent_of(const InstallationLayout& layout) { return layout.short_path ? "/tmp" : ""; }

}  // namespace

Installation::Installation(const InstallationLayout& layout) : folder_(layout.name, parent_of(layout)) {
  core::Text key, error;
  if (!folder_.made() || !menu::ScrambleKey(key, error)) return;
  const std::string menus = host(layout.menus), temp = host(layout.hand_off);
  if (::mkdir(menus.c_str(), 0755) != 0 || ::mkdir(temp.c_str(), 0700) != 0) return;
  for (const std::string& other : layout.others)
    if (::mkdir(host(other).c_str(), 0755) != 0) return;
  key_ = std::string(key.view());
  temp_ = temp;
  menus_ = menus;
  host::reset_drives();
}

bool Installation::write_menu(const std::string& name, const menu::MenuTable& table) const {
  const std::string dos_name = host::dos_path(menus_ + "/" + name);
  return !dos_name.empty() && menu::WriteMenuFile(dos_name, table, key_) == 0;
}

bool Installation::write_launcher(const std::string& line1, const std::string& line2, std::string& said) const {
  const e2e::Shell run = e2e::run("cd " + e2e::quoted(root()) + " && timeout 20 " + e2e::quoted(e2e::build_bin("tavsetup")) +
                                  " --line1 " + e2e::quoted(line1) + " --line2 " + e2e::quoted(line2) + " </dev/null 2>&1");
  said = run.output;
  return run.status == 0;
}

}  // namespace test_support
