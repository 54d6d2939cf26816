#include "launcher/host/handoff_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/setting_names.h"
#include "menu/handoff_files.h"
#include "platform/host/dos_names.h"
#include "platform/host/failure.h"
#include "platform/host/folder_settings.h"
#include "platform/pc.h"

namespace launcher {
namespace {

constexpr int kNameTries = 16;

// A separator goes in only where one is lacking: "C:\" and "X" give "C:\X", "C:\TMP" and "X" give
// "C:\TMP\X".
std::string in_folder(const std::string& dos_folder, std::string_view name) {
  std::string path = dos_folder;
  if (path.empty() || (path.back() != '\\' && path.back() != '/')) path += '\\';
  path += name;
  return path;
}

// A fresh folder name of eight hexadecimal digits (capitals only, so that
// no two differ in letter case alone).
std::string random_name(int attempt) {
  uint32_t bits = 0;
  // Without random bytes the attempt number still makes each retry a different name; that the name
  // is unused is settled by mkdir, not here.
  if (getrandom(&bits, sizeof bits, 0) != sizeof bits) bits = static_cast<uint32_t>(getpid()) + static_cast<uint32_t>(attempt);
  char name[9];
  std::snprintf(name, sizeof name, "%08X", bits);
  return name;
}

// Which drives exist, so that one that private_temp_dir maps afresh can be
// handed on to the children through TAVDRIVES.
struct DriveSet {
  bool exists[host::kDrives];
  DriveSet() {
    for (int d = 0; d < host::kDrives; ++d) exists[d] = host::drive_exists(d);
  }
};

void hand_on_new_drives(const DriveSet& before) {
  for (int d = 0; d < host::kDrives; ++d) {
    if (before.exists[d] || !host::drive_exists(d)) continue;
    const char* set = std::getenv(core::setting::kTavDrives.data());
    std::string drives = set && *set ? std::string(set) + ";" : std::string();
    drives += static_cast<char>('A' + d);
    drives += '=';
    drives += host::drive_folder(d);
    setenv(core::setting::kTavDrives.data(), drives.c_str(), 1);
  }
}

int remove_entry(const char* path, const struct stat*, int, struct FTW*) {
  // A result other than 0 would end the walk, so an entry that cannot be removed does not keep the
  // rest.
  remove(path);
  return 0;
}

// Links are removed, never followed.
void remove_tree(const std::string& folder) { nftw(folder.c_str(), remove_entry, 8, FTW_DEPTH | FTW_PHYS); }

bool is_session_name(const char* name) {
  std::size_t n = 0;
  for (; name[n]; ++n)
    if (!((name[n] >= '0' && name[n] <= '9') || (name[n] >= 'A' && name[n] <= 'F'))) return false;
  return n == 8;
}

// A folder (never a link to one) opened and locked without waiting; -1 when
// it is no such folder or its lock is held.
int lock_folder(const std::string& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// The session folders in the private folder whose launcher is gone: their
// lock is free. A link, a file or a folder of another name stays.
void remove_stale_sessions(const std::string& private_host) {
  DIR* listing = opendir(private_host.c_str());
  if (!listing) return;
  while (const dirent* entry = readdir(listing)) {
    if (!is_session_name(entry->d_name)) continue;
    std::string folder = private_host + "/" + entry->d_name;
    int fd = lock_folder(folder);
    if (fd < 0) continue;
    remove_tree(folder);
    close(fd);
  }
  closedir(listing);
}

}  // namespace

bool HandOffFolder::settle(std::string* error, std::string* warning) {
  if (!choose(error, warning)) return false;
  setenv("MENUTEMP_HOST", host::host_path(dos_).c_str(), 1);
  return true;
}

bool HandOffFolder::choose(std::string* error, std::string* warning) {
  const char* set = std::getenv(core::setting::kMenuTemp.data());
  if (!set || !*set) return make_session_folder(error, warning);
  dos_ = set;
  if (!pc::dir_others_can_write(dos_)) return true;
  return host::failed(error, "MENUTEMP names " + dos_ +
                                 ", a folder that other users can write into (or that is not your own); a launch "
                                 "batch found there could be another user's program, so nothing is run");
}

bool HandOffFolder::make_session_folder(std::string* error, std::string* warning) {
  DriveSet before;
  core::Text private_dos;
  if (pc::private_temp_dir(private_dos) != pc::kOk)
    return host::failed(error,
                        "MENUTEMP is not set and your private hand-off folder cannot be made (or is not yours alone)");
  // Both names reach the children: in MENUTEMP, and in TAVDRIVES when the
  // private folder needed a drive of its own.
  std::string private_host = host::host_path(private_dos.view());
  for (const std::string& folder : {std::string(private_dos.view()), private_host}) {
    std::string refused = host::folder_settings::refusal("MENUTEMP (unset, so the private folder)", folder);
    if (!refused.empty()) return host::failed(error, refused);
  }
  std::string name;
  if (!make_locked_folder(private_host, name))
    return host::failed(error, "MENUTEMP is not set and no session folder can be made in " + private_host + ": " +
                                   std::strerror(errno));
  dos_ = in_folder(std::string(private_dos.view()), name);
  hand_on_new_drives(before);
  setenv(core::setting::kMenuTemp.data(), dos_.c_str(), 1);

  std::string editor = in_folder(std::string(private_dos.view()), menu::kEditorFile);
  if (pc::find_first(editor, 0) == pc::kOk) {
    std::string link = session_host_ + "/" + std::string(menu::kEditorFile);
    if (symlink(host::host_path(editor).c_str(), link.c_str()) != 0 && warning)
      *warning = "cannot link " + std::string(menu::kEditorFile) + " into the session folder " + session_host_ + ": " +
                std::strerror(errno);
  }
  return true;
}

// Under the private folder's own lock, held only meanwhile: the stale
// session folders go, and this session's is made and locked, so that no
// other launcher ever finds it unlocked.
bool HandOffFolder::make_locked_folder(const std::string& private_host, std::string& name) {
  int guard = open(private_host.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (guard < 0 || flock(guard, LOCK_EX) != 0) {
    int err = errno;
    if (guard >= 0) close(guard);
    errno = err;
    return false;
  }
  remove_stale_sessions(private_host);
  for (int i = 0; i < kNameTries && session_host_.empty(); ++i) {
    name = random_name(i);
    std::string host = private_host + "/" + name;
    if (mkdir(host.c_str(), 0700) == 0) {
      session_host_ = host;
      session_lock_ = lock_folder(host);
    } else if (errno != EEXIST) {
      break;
    }
  }
  int err = errno;
  close(guard);
  errno = err;
  return !session_host_.empty();
}

void HandOffFolder::remove_hand_off_files() const {
  if (dos_.empty()) return;
  for (std::string_view name : {menu::kBatchFile, menu::kPauseFile, menu::kReturnFile})
    static_cast<void>(pc::file_delete(in_folder(dos_, name)));  // most are not there
}

HandOffFolder::~HandOffFolder() {
  if (!session_host_.empty()) remove_tree(session_host_);
  if (session_lock_ >= 0) close(session_lock_);
}

}  // namespace launcher
