/*
 * Tests the batch file itself, then its folder, then the whole path, and returns the first reason
 * found against running it.
 */
#include "launcher/host/batch_safety.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/host/path_trust.h"

namespace launcher {

std::string batch_refusal(const std::string& path) {
  struct stat st;
  // lstat does not follow a link, so a link fails the plain-file test below.
  if (lstat(path.c_str(), &st) != 0) return "it cannot be examined";
  if (!S_ISREG(st.st_mode)) return "it is not a plain file";
  if (st.st_uid != geteuid()) return "it belongs to another user";
  if (st.st_mode & (S_IWGRP | S_IWOTH)) return "other users may change it";

  std::size_t slash = path.rfind('/');
  // "/run.bat" gives "/", "run.bat" gives ".".
  std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  if (stat(folder.c_str(), &st) != 0) return "its folder cannot be examined";
  bool owner_trusted = st.st_uid == geteuid() || st.st_uid == 0;
  // In a sticky folder others may add files but not rename or delete this user's.
  bool others_write = (st.st_mode & (S_IWGRP | S_IWOTH)) && !(st.st_mode & S_ISVTX);
  if (!owner_trusted || others_write) return "other users may change its folder";
  return host::path_trust::refusal(path, host::path_trust::Rule::OthersCannotReplace);
}

}  // namespace launcher
