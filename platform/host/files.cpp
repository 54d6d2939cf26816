// DOS file services over the host file system: open, create, read, write,
// close, delete, rename and find_first, through the host DOS namespace.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/host/dos_status.h"
#include "platform/host/dos_walk.h"
#include "platform/host/file_faults.h"
#include "platform/host/temp_files.h"
#include "platform/host/wildcard.h"
#include "platform/pc.h"

namespace host {
namespace {
FileFaults* installed_faults = nullptr;
}  // namespace

void set_file_faults(FileFaults* faults) { installed_faults = faults; }
FileFaults* detail::file_faults() { return installed_faults; }

}  // namespace host

namespace pc {
namespace {

constexpr const char* kTempExtension = ".$$$";
constexpr std::size_t kTempNameSize = 12;     // eight digits and the extension
constexpr uint32_t kTempNumbers = 100000000;  // eight digits
constexpr int kTempAttempts = 100;            // names tried before giving up

using host::FileOp;
using host::detail::dos_status;
using host::detail::entry_added;
using host::detail::entry_removed;
using host::detail::is_dir;
using host::detail::resolve;
using host::detail::Resolved;

// The planned fault of a test for this operation; kOk without one.
Status planned_fault(FileOp op, std::string_view name, FileHandle handle = -1) {
  host::FileFaults* faults = host::detail::file_faults();
  return faults ? faults->before(op, name, handle) : kOk;
}

void report_opened(std::string_view name, FileHandle handle) {
  if (host::FileFaults* faults = host::detail::file_faults()) faults->opened(name, handle);
}

// Files opened for reading are read through a buffer of their own, in
// pieces of kReadAhead bytes: a reader that asks for a few hundred bytes at
// a time (the menu file's, 512) then costs the host one read of a menu
// file, not a dozen, and on a network share each read of the host file is
// a round trip to the server.
constexpr std::size_t kReadAhead = 8192;  // more than a menu file can hold

struct ReadAhead {
  std::vector<char> bytes;
  std::size_t pos = 0;
};

std::unordered_map<FileHandle, ReadAhead>& read_aheads() {
  static std::unordered_map<FileHandle, ReadAhead> buffers;
  return buffers;
}

// The status of the failed call that left errno for the resolved name.
Status failure(const Resolved& r) {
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

// The permission bits of the regular file a temporary file replaces (a link
// followed to it); false when there is no such file.
bool replaced_mode(std::string_view replaces, mode_t& mode) {
  struct stat st;
  Resolved r = resolve(replaces);
  if (!r.drive_ok || !r.named || stat(r.host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  mode = st.st_mode & 0777;
  return true;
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

// The reason for errno err, in the words of a hint.
std::string error_text(int err) {
  switch (err) {
    case EACCES:
    case EPERM:
      return "permission denied";
    case ENOENT:
      return "no such folder";
    case ENOTDIR:
      return "a part of its folder is not a folder";
    case ELOOP:
      return "too many symbolic links";
    case ENAMETOOLONG:
      return "its path is too long";
    default:
      return std::strerror(err);
  }
}

std::string problem(std::string_view name, uint32_t most_bytes) {
  Resolved r = resolve(name);
  if (!r.drive_ok) return "its drive is not mapped onto a host folder";
  struct stat st;
  if (stat(r.parent.c_str(), &st) != 0) return error_text(errno);
  if (!S_ISDIR(st.st_mode)) return "a part of its folder is not a folder";
  if (!r.named) return "not a regular file";
  int fd = open(r.host.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errno == ENOENT ? std::string() : error_text(errno);
  std::string why;
  if (fstat(fd, &st) != 0) why = error_text(errno);
  else if (!S_ISREG(st.st_mode)) why = "not a regular file";
  else if (st.st_size > static_cast<off_t>(most_bytes)) why = "longer than " + std::to_string(most_bytes) + " bytes";
  close(fd);
  return why;
}

}  // namespace

void read_problem(std::string_view name, uint32_t most_bytes, core::Text& reason) {
  reason.assign(problem(name, most_bytes));
}

Status file_open_read(std::string_view name, FileHandle& handle) {
  if (Status fault = planned_fault(FileOp::OpenRead, name)) return fault;
  Resolved r = resolve(name);
  if (!r.drive_ok) return pc::kPathNotFound;
  if (!r.named) return pc::kFileNotFound;
  int fd = open(r.host.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return failure(r);
  // A device or a FIFO would give bytes without end or none at all: only
  // a regular file is a file to read (a link is followed to it).
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return pc::kAccessDenied;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  handle = static_cast<FileHandle>(fd);
  read_aheads()[handle] = ReadAhead();
  report_opened(name, handle);
  return pc::kOk;
}

Status file_create(std::string_view name, Access access, FileHandle& handle) {
  if (Status fault = planned_fault(FileOp::Create, name)) return fault;
  Resolved r = resolve(name);
  if (!r.drive_ok) return pc::kPathNotFound;
  if (!r.named) return pc::kPathNotFound;
  int fd = access == Access::Private
               ? open_private(r.host)
               : open(r.host.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0 && errno == ENOENT) return pc::kPathNotFound;
  if (fd < 0) return failure(r);
  entry_added(r.parent, r.parts.back());
  handle = static_cast<FileHandle>(fd);
  report_opened(name, handle);
  return pc::kOk;
}

// Names are eight digits from random numbers, tried until one is free: no
// letters, so the name has no other spelling to look for. O_EXCL with
// O_CREAT never opens an existing entry and never follows a link at the
// name, not even one that leads nowhere. The old file's bits are set again
// after the create, since the process's umask may have taken some away; a
// new file keeps what the umask leaves of the defaults.
Status file_create_temp(std::string_view replaces, Access access, FileHandle& handle, core::Text& name) {
  if (Status fault = planned_fault(FileOp::CreateTemp, replaces)) return fault;
  Resolved r = resolve(replaces);
  if (!r.drive_ok || !r.named) return pc::kPathNotFound;
  mode_t mode = access == Access::Private ? 0600 : 0644;
  const bool replacing = replaced_mode(replaces, mode);
  const std::string_view typed = replaces.substr(0, replaces.find('\0'));
  const std::size_t cut = typed.find_last_of("\\/:");
  const std::string_view dos_folder = cut == std::string_view::npos ? std::string_view() : typed.substr(0, cut + 1);
  for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
    char base[kTempNameSize + 1];
    std::snprintf(base, sizeof base, "%08u%s", host::detail::next_temp_number() % kTempNumbers, kTempExtension);
    name.assign(dos_folder);
    if (!name.append(base)) return pc::kPathNotFound;
    const std::string host = r.parent + "/" + base;
    int fd = -1, err = 0;
    {
      host::detail::EndingSignalsBlocked blocked;
      fd = open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
      err = errno;
      if (fd >= 0) host::detail::note_temp_file(host);
    }
    if (fd < 0) {
      if (err == EEXIST) continue;
      if (err == ENOENT) return pc::kPathNotFound;
      return dos_status(err, !is_dir(r.parent));
    }
    if (replacing && fchmod(fd, mode) != 0) {
      Status status = dos_status(errno, false);
      close(fd);
      host::detail::EndingSignalsBlocked blocked;
      unlink(host.c_str());
      host::detail::forget_temp_file(host);
      return status;
    }
    entry_added(r.parent, base);
    handle = static_cast<FileHandle>(fd);
    report_opened(name.view(), handle);
    return pc::kOk;
  }
  return pc::kFileExists;
}

namespace {

// One read of the host file, again when a signal cut it short: bytes read,
// or -1 with errno.
ssize_t read_host(FileHandle handle, void* buffer, std::size_t size) {
  ssize_t n;
  do {
    n = read(handle, buffer, size);
  } while (n < 0 && errno == EINTR);
  return n;
}

}  // namespace

Status file_read(FileHandle handle, void* buffer, uint16_t size, uint16_t& got) {
  got = 0;
  if (Status fault = planned_fault(FileOp::Read, {}, handle)) return fault;
  auto ahead = read_aheads().find(handle);
  if (ahead == read_aheads().end()) {
    ssize_t n = read_host(handle, buffer, size);
    if (n < 0) return dos_status(errno, false);
    got = static_cast<uint16_t>(n);
    return pc::kOk;
  }
  ReadAhead& r = ahead->second;
  if (r.pos == r.bytes.size()) {
    r.bytes.resize(kReadAhead);
    ssize_t n = read_host(handle, r.bytes.data(), r.bytes.size());
    r.bytes.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
    r.pos = 0;
    if (n < 0) return dos_status(errno, false);
  }
  const std::size_t take = std::min<std::size_t>(size, r.bytes.size() - r.pos);
  std::memcpy(buffer, r.bytes.data() + r.pos, take);
  r.pos += take;
  got = static_cast<uint16_t>(take);
  return pc::kOk;
}

Status file_write(FileHandle handle, const void* buffer, uint16_t size) {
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

Status file_close(FileHandle handle) {
  read_aheads().erase(handle);
  Status fault = planned_fault(FileOp::Close, {}, handle);
  if (close(handle) != 0 && errno != EINTR) return dos_status(errno, false);
  return fault;
}

Status file_delete(std::string_view name) {
  if (Status fault = planned_fault(FileOp::Delete, name)) return fault;
  Resolved r = resolve(name);
  if (!r.drive_ok) return pc::kPathNotFound;
  if (!r.named) return pc::kFileNotFound;
  host::detail::EndingSignalsBlocked blocked;
  if (unlink(r.host.c_str()) != 0) return failure(r);
  host::detail::forget_temp_file(r.host);
  entry_removed(r.parent, r.parts.back());
  return pc::kOk;
}

Status file_rename(std::string_view from, std::string_view to) {
  if (Status fault = planned_fault(FileOp::Rename, from)) return fault;
  Resolved a = resolve(from);
  Resolved b = resolve(to);
  if (!a.drive_ok || !b.drive_ok) return pc::kPathNotFound;
  if (!a.named) return pc::kFileNotFound;
  if (!b.named) return pc::kAccessDenied;
  int err = 0;
  {
    host::detail::EndingSignalsBlocked blocked;
    if (rename(a.host.c_str(), b.host.c_str()) == 0) {
      host::detail::forget_temp_file(a.host);
      entry_removed(a.parent, a.parts.back());
      entry_added(b.parent, b.parts.back());
      return pc::kOk;
    }
    err = errno;
  }
  if (err == ENOENT) return (is_dir(a.parent) && is_dir(b.parent)) ? pc::kFileNotFound : pc::kPathNotFound;
  return dos_status(err, false);
}

// No match gives 2 (file not found), never 18; a missing directory gives 3.
Status find_first(std::string_view pattern, uint8_t attributes) {
  if (Status fault = planned_fault(FileOp::FindFirst, pattern)) return fault;
  Resolved r = resolve(pattern);
  if (!r.drive_ok) return pc::kPathNotFound;
  if (!is_dir(r.parent)) return pc::kPathNotFound;
  if (!r.named) return pc::kFileNotFound;
  DIR* d = opendir(r.parent.c_str());
  if (!d) return dos_status(errno, false);
  Status status = pc::kFileNotFound;
  while (dirent* e = readdir(d)) {
    if (host::wildcard_match(r.last_typed, e->d_name) && admitted(r.parent, e->d_name, attributes)) {
      status = pc::kOk;
      break;
    }
  }
  closedir(d);
  return status;
}

}  // namespace pc
