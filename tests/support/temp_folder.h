// A new empty folder for one test, under $TMPDIR (or /tmp when that is not
// an absolute path) unless told where, removed with everything in it when the object goes,
// even where a test took away the owner's rights on a folder inside it.
#pragma once

#include <string>

namespace test_support {

class TempFolder {
 public:
  // The folder <parent>/<name>-XXXXXX by its real path; an empty parent is the temporary folder.
  explicit TempFolder(const std::string& name = "tavlo-test", const std::string& parent = "");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  bool made() const { return !path_.empty(); }  // false when the folder could not be made
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

 private:
  std::string path_;
};

}  // namespace test_support
