// DOS file services over the host file system: open, create, read, write,
// close, delete, rename and find_first, through the host DOS namespace.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/host/dos_status.h"
#include "platform/host/dos_walk.h"
#include "platform/host/file_faults.h"
#include "platform/host/wildcard.h"
#include "platform/pc.h"

namespace dos_names {
namespace {
FileFaults* installed_faults = nullptr;
}  // namespace

void set_file_faults(FileFaults* faults) { installed_faults = faults; }
FileFaults* detail::file_faults() { return installed_faults; }

}  // namespace dos_names

namespace pc {
namespace {

using dos_names::FileOp;
using dos_names::detail::dos_status;
using dos_names::detail::is_dir;
using dos_names::detail::resolve;
using dos_names::detail::Resolved;

// The planned fault of a test for this operation; kOk without one.
Status planned_fault(FileOp op, std::string_view name, FileHandle handle = -1) {
  dos_names::FileFaults* faults = dos_names::detail::file_faults();
  return faults ? faults->before(op, name, handle) : kOk;
}

void report_opened(std::string_view name, FileHandle handle) {
  if (dos_names::FileFaults* faults = dos_names::detail::file_faults()) faults->opened(name, handle);
}

// The status of the failed call that left errno for the resolved name.
int16_t failure(const Resolved& r) {
  int err = errno;
  return dos_status(err, !is_dir(r.parent));
}

// Creates a hand-off file for the user alone. The name must not be a
// symbolic link and an existing file must be the user's own regular file:
// otherwise a file prepared by someone else in a shared folder would be
// truncated and written instead.
int open_private(const std::string& host) {
  int fd = open(host.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) {
    close(fd);
    errno = EACCES;
    return -1;
  }
  if (fchmod(fd, 0600) != 0 || ftruncate(fd, 0) != 0) {
    int err = errno;
    close(fd);
    errno = err;
    return -1;
  }
  return fd;
}

// What find_first admits: directories only with kAttrDirectory, names that
// start with "." (hidden on the host) only with kAttrHidden, regular files
// (read-only ones too) always; other kinds of entries never.
bool admitted(const std::string& dir, const char* name, uint8_t attributes) {
  if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) return false;
  if (name[0] == '.' && !(attributes & kAttrHidden)) return false;
  struct stat st;
  std::string path = dir + "/" + name;
  if (stat(path.c_str(), &st) != 0) return false;
  if (S_ISDIR(st.st_mode)) return (attributes & kAttrDirectory) != 0;
  return S_ISREG(st.st_mode);
}

}  // namespace

int16_t file_open_read(std::string_view name, FileHandle& handle) {
  if (Status fault = planned_fault(FileOp::OpenRead, name)) return fault;
  Resolved r = resolve(name);
  if (!r.drive_ok) return pc::kPathNotFound;
  if (!r.named) return pc::kFileNotFound;
  int fd = open(r.host.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return failure(r);
  struct stat st;
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    close(fd);
    return pc::kAccessDenied;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  handle = static_cast<FileHandle>(fd);
  report_opened(name, handle);
  return pc::kOk;
}

int16_t file_create(std::string_view name, Access access, FileHandle& handle) {
  if (Status fault = planned_fault(FileOp::Create, name)) return fault;
  Resolved r = resolve(name);
  if (!r.drive_ok) return pc::kPathNotFound;
  if (!r.named) return pc::kPathNotFound;
  int fd = access == Access::Private
               ? open_private(r.host)
               : open(r.host.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0 && errno == ENOENT) return pc::kPathNotFound;
  if (fd < 0) return failure(r);
  handle = static_cast<FileHandle>(fd);
  report_opened(name, handle);
  return pc::kOk;
}

int16_t file_read(FileHandle handle, void* buffer, uint16_t size, uint16_t& got) {
  got = 0;
  if (Status fault = planned_fault(FileOp::Read, {}, handle)) return fault;
  ssize_t n;
  do {
    n = read(handle, buffer, size);
  } while (n < 0 && errno == EINTR);
  if (n < 0) return dos_status(errno, false);
  got = static_cast<uint16_t>(n);
  return pc::kOk;
}

int16_t file_write(FileHandle handle, const void* buffer, uint16_t size) {
  if (Status fault = planned_fault(FileOp::Write, {}, handle)) return fault;
  const char* p = static_cast<const char*>(buffer);
  std::size_t left = size;
  while (left > 0) {
    ssize_t n = write(handle, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return dos_status(errno, false);
    if (n == 0) return pc::kWriteFault;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return pc::kOk;
}

int16_t file_close(FileHandle handle) {
  Status fault = planned_fault(FileOp::Close, {}, handle);
  if (close(handle) != 0 && errno != EINTR) return dos_status(errno, false);
  return fault;
}

int16_t file_delete(std::string_view name) {
  if (Status fault = planned_fault(FileOp::Delete, name)) return fault;
  Resolved r = resolve(name);
  if (!r.drive_ok) return pc::kPathNotFound;
  if (!r.named) return pc::kFileNotFound;
  if (unlink(r.host.c_str()) != 0) return failure(r);
  return pc::kOk;
}

int16_t file_rename(std::string_view from, std::string_view to) {
  if (Status fault = planned_fault(FileOp::Rename, from)) return fault;
  Resolved a = resolve(from);
  Resolved b = resolve(to);
  if (!a.drive_ok || !b.drive_ok) return pc::kPathNotFound;
  if (!a.named) return pc::kFileNotFound;
  if (!b.named) return pc::kAccessDenied;
  if (rename(a.host.c_str(), b.host.c_str()) == 0) return pc::kOk;
  int err = errno;
  if (err == ENOENT) return (is_dir(a.parent) && is_dir(b.parent)) ? pc::kFileNotFound : pc::kPathNotFound;
  return dos_status(err, false);
}

// No match gives 2 (file not found), never 18; a missing directory gives 3.
int16_t find_first(std::string_view pattern, uint8_t attributes) {
  if (Status fault = planned_fault(FileOp::FindFirst, pattern)) return fault;
  Resolved r = resolve(pattern);
  if (!r.drive_ok) return pc::kPathNotFound;
  if (!is_dir(r.parent)) return pc::kPathNotFound;
  if (!r.named) return pc::kFileNotFound;
  DIR* d = opendir(r.parent.c_str());
  if (!d) return dos_status(errno, false);
  int16_t status = pc::kFileNotFound;
  while (dirent* e = readdir(d)) {
    if (dos_names::wildcard_match(r.last_typed, e->d_name) && admitted(r.parent, e->d_name, attributes)) {
      status = pc::kOk;
      break;
    }
  }
  closedir(d);
  return status;
}

}  // namespace pc
