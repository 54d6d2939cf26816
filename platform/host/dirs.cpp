// DOS drive and directory services over the host file system.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/host/dos_names.h"
#include "platform/host/dos_status.h"
#include "platform/host/dos_walk.h"
#include "platform/host/file_faults.h"
#include "platform/pc.h"

namespace pc {
namespace {

namespace detail = host::detail;

// Moves the process into the current directory of the current drive, so
// that child programs start there. Failure leaves the process where it is:
// the DOS side has already changed and nothing asks the user.
void follow(int drive) {
  if (!detail::follows_process_dir() || drive != detail::current_drive()) return;
  std::string host = detail::join(host::drive_folder(drive), detail::current_parts(drive),
                                  detail::current_parts(drive).size());
  if (chdir(host.c_str()) != 0) return;
}

// A folder is the user's own when it is a real directory (not a link to
// one) that the user owns and nobody else may write into.
bool owned_privately(const std::string& host) {
  struct stat st;
  return lstat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
         (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The per-user hand-off folder on the host: in XDG_RUNTIME_DIR, else
// /tmp/tavlo-<uid>. Anyone can make that name first (a folder or a link of
// another user's), and it is never followed: then a fresh folder of the
// user's own takes the place of the runtime folder, named to the programs
// started from here in XDG_RUNTIME_DIR, so that they find the same one.
std::string private_folder() {
  std::string chosen = detail::private_temp_override();
  if (!chosen.empty()) return chosen;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/' && detail::is_dir(runtime)) return std::string(runtime) + "/tavlo";
  std::string fallback = "/tmp/tavlo-" + std::to_string(geteuid());
  if (mkdir(fallback.c_str(), 0700) == 0 || errno != EEXIST || owned_privately(fallback)) return fallback;
  std::string fresh = fallback + "-XXXXXX";
  if (!mkdtemp(fresh.data())) return fallback;
  setenv("XDG_RUNTIME_DIR", fresh.c_str(), 1);
  return fresh + "/tavlo";
}

// The highest drive letter not mapped, or -1 when all are.
int free_drive() {
  for (int drive = host::kDrives - 1; drive >= 0; --drive)
    if (!host::drive_exists(drive)) return drive;
  return -1;
}

}  // namespace

int current_drive() { return detail::current_drive(); }

void select_drive(int drive) {
  if (!host::drive_exists(drive)) return;
  detail::set_current_drive(drive);
  follow(drive);
}

Status current_dir(int drive, core::Text& path) {
  path.clear();
  int which = drive == 0 ? detail::current_drive() : drive - 1;
  if (!host::drive_exists(which)) return pc::kInvalidDrive;
  const detail::Parts& parts = detail::current_parts(which);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) path.push_back('\\');
    path.append(parts[i]);
  }
  return pc::kOk;
}

Status change_dir(std::string_view path) {
  detail::Resolved r = detail::resolve(path);
  if (!r.drive_ok || path.empty()) return pc::kPathNotFound;
  struct stat st;
  if (stat(r.host.c_str(), &st) != 0) return errno == EACCES ? pc::kAccessDenied : pc::kPathNotFound;
  if (!S_ISDIR(st.st_mode)) return pc::kPathNotFound;
  if (::access(r.host.c_str(), X_OK) != 0) return pc::kAccessDenied;
  detail::set_current_parts(r.drive, r.parts);
  follow(r.drive);
  return pc::kOk;
}

Status make_dir(std::string_view path, Access access) {
  if (host::FileFaults* faults = detail::file_faults())
    if (Status fault = faults->before(host::FileOp::MakeDir, path, -1)) return fault;
  detail::Resolved r = detail::resolve(path);
  if (!r.drive_ok) return pc::kPathNotFound;
  if (!r.named) return pc::kAccessDenied;
  if (mkdir(r.host.c_str(), access == Access::Private ? 0700 : 0755) != 0)
    return detail::dos_status(errno, true);
  detail::entry_added(r.parent, r.parts.back());
  return pc::kOk;
}

// A directory that cannot be examined gives false: nobody can create files
// in a directory that does not exist.
bool dir_others_can_write(std::string_view path) {
  detail::Resolved r = detail::resolve(path);
  if (!r.drive_ok) return false;
  struct stat st;
  if (stat(r.host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  return (st.st_mode & (S_IWGRP | S_IWOTH)) != 0 || st.st_uid != geteuid();
}

// The folder is made for the user alone when missing, and refused (5) when
// it is someone else's, a link, or open to others. When no drive maps it,
// the highest free drive letter is mapped onto it.
Status private_temp_dir(core::Text& path) {
  path.clear();
  std::string host = private_folder();
  if (mkdir(host.c_str(), 0700) != 0 && errno != EEXIST) return detail::dos_status(errno, true);
  if (!owned_privately(host)) return pc::kAccessDenied;
  std::string dos = host::dos_path(host);
  if (dos.empty()) {
    int drive = free_drive();
    if (drive < 0) return pc::kPathNotFound;
    host::map_drive(static_cast<char>('A' + drive), host);
    dos = host::dos_path(host);
  }
  path.assign(dos);
  return pc::kOk;
}

}  // namespace pc
