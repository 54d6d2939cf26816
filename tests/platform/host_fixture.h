// A private temporary folder as drive C: of the host DOS namespace, with
// small helpers to lay out and read host files.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/host/dos_names.h"
#include "platform/pc.h"

// Gives a test an empty host folder mapped as drive C: and selected as the current drive, and
// removes it afterwards. The drive map lives behind free functions rather than in the fixture, so
// SetUp clears it before mapping the new root. A derived fixture that overrides SetUp or TearDown
// must call these too.
class HostFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = make_temp();
    dos_names::set_follow_process_dir(false);
    dos_names::clear();
    dos_names::map_drive('C', root_);
    // Drives count from A: as 0, so 2 is C:.
    pc::select_drive(2);
  }
  void TearDown() override {
    dos_names::set_private_temp_folder("");
    for (const std::string& folder : cleanup_) remove_tree(folder);
    remove_tree(root_);
  }

  // A new empty host folder, removed after the test.
  std::string make_temp() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/tavlo-test-XXXXXX";
    // mkdtemp replaces the six X characters in place, so the pattern itself becomes the folder's
    // path.
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
    // During SetUp root_ is still empty, so the root is not listed here; TearDown removes it
    // separately.
    if (!root_.empty()) cleanup_.push_back(pattern);
    return pattern;
  }

  std::string host(const std::string& relative) const { return root_ + "/" + relative; }

  void make_dir(const std::string& relative) { std::filesystem::create_directories(host(relative)); }

  void make_file(const std::string& relative, const std::string& content = "x") {
    std::filesystem::path p = host(relative);
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
  }

  std::string read_host(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // lstat does not follow links, so a dangling symbolic link counts as existing.
  static bool exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
  }

  // A path that cannot be read gives 0, the same as a file with no permission bits.
  static unsigned mode_of(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
  }

  static std::string text(const core::Text& t) { return std::string(t.view()); }

  std::string root_;

 private:
  // Owner rights are restored from the top down, since a folder without them can be neither listed
  // nor emptied. Links are skipped because permissions would change their target.
  static void remove_tree(const std::string& folder) {
    std::error_code ignored;
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
      if (it->is_directory(ignored) && !it->is_symlink(ignored))
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(folder, ignored);
  }

  std::vector<std::string> cleanup_;
};
