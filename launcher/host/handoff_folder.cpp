#include "launcher/host/handoff_folder.h"

#include <ftw.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "menu/handoff_files.h"
#include "platform/host/dos_names.h"
#include "platform/host/folder_settings.h"
#include "platform/pc.h"

namespace launcher_host {
namespace {

constexpr int kNameTries = 16;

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
  if (getrandom(&bits, sizeof bits, 0) != sizeof bits) bits = static_cast<uint32_t>(getpid()) + static_cast<uint32_t>(attempt);
  char name[9];
  std::snprintf(name, sizeof name, "%08X", bits);
  return name;
}

// Which drives exist, so that one that private_temp_dir maps afresh can be
// handed on to the children through TAVDRIVES.
struct DriveSet {
  bool exists[dos_names::kDrives];
  DriveSet() {
    for (int d = 0; d < dos_names::kDrives; ++d) exists[d] = dos_names::drive_exists(d);
  }
};

void hand_on_new_drives(const DriveSet& before) {
  for (int d = 0; d < dos_names::kDrives; ++d) {
    if (before.exists[d] || !dos_names::drive_exists(d)) continue;
    const char* set = std::getenv("TAVDRIVES");
    std::string drives = set && *set ? std::string(set) + ";" : std::string();
    drives += static_cast<char>('A' + d);
    drives += '=';
    drives += dos_names::drive_folder(d);
    setenv("TAVDRIVES", drives.c_str(), 1);
  }
}

int remove_entry(const char* path, const struct stat*, int, struct FTW*) {
  remove(path);
  return 0;
}

}  // namespace

bool HandOffFolder::settle(std::string& error, std::string& warning) {
  const char* set = std::getenv("MENUTEMP");
  if (!set || !*set) return make_session_folder(error, warning);
  dos_ = set;
  if (!pc::dir_others_can_write(dos_)) return true;
  error = "MENUTEMP names " + dos_ +
          ", a folder that other users can write into (or that is not your own); a launch batch found there "
          "could be another user's program, so nothing is run";
  return false;
}

bool HandOffFolder::make_session_folder(std::string& error, std::string& warning) {
  DriveSet before;
  core::Text private_dos;
  if (pc::private_temp_dir(private_dos) != pc::kOk) {
    error = "MENUTEMP is not set and your private hand-off folder cannot be made (or is not yours alone)";
    return false;
  }
  // Both names reach the children: in MENUTEMP, and in TAVDRIVES when the
  // private folder needed a drive of its own.
  std::string private_host = dos_names::host_path(private_dos.view());
  for (const std::string& folder : {std::string(private_dos.view()), private_host}) {
    error = folder_settings::refusal("MENUTEMP (unset, so the private folder)", folder);
    if (!error.empty()) return false;
  }
  std::string name;
  for (int i = 0; i < kNameTries && session_host_.empty(); ++i) {
    name = random_name(i);
    std::string host = private_host + "/" + name;
    if (mkdir(host.c_str(), 0700) == 0) session_host_ = host;
    else if (errno != EEXIST) break;
  }
  if (session_host_.empty()) {
    error = "MENUTEMP is not set and no session folder can be made in " + private_host + ": " + std::strerror(errno);
    return false;
  }
  dos_ = in_folder(std::string(private_dos.view()), name);
  hand_on_new_drives(before);
  setenv("MENUTEMP", dos_.c_str(), 1);

  std::string editor = in_folder(std::string(private_dos.view()), shell::kEditorFile);
  if (pc::find_first(editor, 0) == pc::kOk) {
    std::string link = session_host_ + "/" + std::string(shell::kEditorFile);
    if (symlink(dos_names::host_path(editor).c_str(), link.c_str()) != 0)
      warning = "cannot link " + std::string(shell::kEditorFile) + " into the session folder " + session_host_ + ": " +
                std::strerror(errno);
  }
  return true;
}

void HandOffFolder::remove_hand_off_files() const {
  if (dos_.empty()) return;
  for (std::string_view name : {shell::kBatchFile, shell::kPauseFile, shell::kReturnFile})
    static_cast<void>(pc::file_delete(in_folder(dos_, name)));  // most are not there
}

// Links are removed, never followed.
HandOffFolder::~HandOffFolder() {
  if (!session_host_.empty()) nftw(session_host_.c_str(), remove_entry, 8, FTW_DEPTH | FTW_PHYS);
}

}  // namespace launcher_host
