#include "tests/support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace test_support {
namespace {

// Removes folder and everything in it, giving the owner back the rights a
// test may have taken away first; a folder that is not there is no error.
void remove_tree(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ignored;
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
  for (auto it = fs::recursive_directory_iterator(folder, ignored); it != fs::recursive_directory_iterator();
       it.increment(ignored))
    if (it->is_directory(ignored) && !it->is_symlink(ignored))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(folder, ignored);
}

}  // namespace

TempFolder::TempFolder(const std::string& name, const std::string& parent) {
  const char* tmp = std::getenv("TMPDIR");
  const std::string under = !parent.empty() ? parent : tmp && tmp[0] == '/' ? tmp : "/tmp";
  std::string pattern = under + "/" + name + "-XXXXXX";
  if (!::mkdtemp(pattern.data())) return;
  std::error_code error;
  const std::filesystem::path real = std::filesystem::canonical(pattern, error);
  path_ = error ? pattern : real.string();
}

TempFolder::~TempFolder() {
  if (made()) remove_tree(path_);
}

}  // namespace test_support
