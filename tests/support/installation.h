// A throwaway installation for tests and benchmarks that run the built
// programs: a new folder holding a menu folder and a private hand-off folder
// (mode 0700), menu files written with the menu module's own writer and
// scrambling key, TAVLOOP.COM written by the build's installer, and the
// build's programs found by name. The folder goes, with everything in it,
// when the object goes.
#pragma once

#include <string>
#include <vector>

#include "menu/menufile.h"
#include "tests/support/temp_folder.h"

namespace test_support {

struct InstallationLayout {
  std::string name = "tavlo-install";  // the folder is <temp>/<name>-XXXXXX
  // Under /tmp whatever TMPDIR says, so that the folder's path stays short
  // enough to type into a short field or to show on one row.
  bool short_path = false;
  std::string menus = "menus";      // MENUFILE, inside the folder
  std::string hand_off = "temp";    // MENUTEMP, inside the folder, mode 0700
  std::vector<std::string> others;  // more empty folders inside it
};

class Installation {
 public:
  explicit Installation(const InstallationLayout& layout = {});
  Installation(const Installation&) = delete;
  Installation& operator=(const Installation&) = delete;

  bool ok() const { return !menus_.empty(); }  // false when a folder or the key could not be made
  const std::string& root() const { return folder_.path(); }  // the folder, its real path
  std::string host(const std::string& relative) const { return folder_ / relative; }
  const std::string& menus_dir() const { return menus_; }  // MENUFILE as a host path
  const std::string& temp_dir() const { return temp_; }    // MENUTEMP as a host path
  const std::string& key() const { return key_; }          // the scrambling key of the menu files

  // The table as menus/<name>, written through the drive that holds the
  // folder; false when it cannot be written.
  bool write_menu(const std::string& name, const menu::MenuTable& table) const;
  // TAVLOOP.COM in the folder with the two header lines built in, written by
  // the build's installer taking them from its command line (no terminal);
  // false, with what the installer said in said, when it did not end with 0.
  bool write_launcher(const std::string& line1, const std::string& line2, std::string& said) const;

 private:
  TempFolder folder_;
  std::string menus_, temp_, key_;
};

}  // namespace test_support
