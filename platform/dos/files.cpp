// DOS files, drives and directories (int 21h), each call under the
// critical-error guard: a device error is answered by the guard instead of
// the user, and the call fails with 19 + the error's code.
#include "platform/dos/machine.h"
#include "platform/pc.h"

extern "C" void dos_critical_entry();
extern "C" volatile uint8_t dos_critical_error;  // 1 + the device error's code; 0 when none

namespace {

constexpr uint8_t kCriticalErrorVector = 0x24;
constexpr uint16_t kMaxName = 127;  // a DOS path and its terminating 0 fit 128 bytes

enum Function : uint16_t {
  kSelectDrive = 0x0E00,
  kCurrentDrive = 0x1900,
  kSetTransferArea = 0x1A00,
  kMakeDir = 0x3900,
  kChangeDir = 0x3B00,
  kCreate = 0x3C00,
  kOpenReadDenyNone = 0x3D40,
  kClose = 0x3E00,
  kRead = 0x3F00,
  kWrite = 0x4000,
  kDeviceInformation = 0x4400,
  kDelete = 0x4100,
  kCurrentDir = 0x4700,
  kFindFirst = 0x4E00,
  kRename = 0x5600,
  kCreateUnique = 0x5A00,
};

// The area find_first fills; DOS's own lies in the PSP over the command tail.
struct [[gnu::packed]] FindArea {
  uint8_t bytes[43];
};
FindArea find_area;

// A DOS name with its terminating 0. Names longer than DOS takes are cut
// to a length DOS refuses with "path not found" rather than shortened into
// another name; a 0 inside the name ends it, as it would for DOS.
struct Name {
  char text[kMaxName + 2];
  explicit Name(std::string_view s) {
    std::size_t n = 0;
    for (; n < s.size() && n <= kMaxName && s[n] != '\0'; ++n) text[n] = s[n] == '/' ? '\\' : s[n];
    text[n] = '\0';
  }
  uint16_t offset() const { return dos::offset_of(text); }
};

// Runs one DOS call with the guard in int 24h; the previous handler is back
// before it returns. The status: 19 + d after critical error d, the DOS
// error code when the call failed, else 0.
pc::Status guarded(dos::Regs& r) {
  const uint32_t previous = dos::vector(kCriticalErrorVector);
  dos_critical_error = 0;
  dos::set_vector(kCriticalErrorVector, dos::code_address(dos_critical_entry));
  dos::call(dos::kDos, r);
  dos::set_vector(kCriticalErrorVector, previous);
  if (dos_critical_error != 0) return static_cast<pc::Status>(pc::kCriticalErrorBase + dos_critical_error - 1);
  return r.carry ? static_cast<pc::Status>(r.ax) : pc::kOk;
}

pc::Status name_call(Function function, std::string_view name, uint16_t cx = 0) {
  Name dos_name(name);
  dos::Regs r;
  r.ax = function;
  r.cx = cx;
  r.dx = dos_name.offset();
  return guarded(r);
}

pc::Status handle_call(Function function, pc::FileHandle handle, uint16_t dx, uint16_t cx, uint16_t& ax) {
  dos::Regs r;
  r.ax = function;
  r.bx = static_cast<uint16_t>(handle);
  r.cx = cx;
  r.dx = dx;
  pc::Status status = guarded(r);
  ax = r.ax;
  return status;
}

pc::Status open_call(Function function, std::string_view name, uint16_t cx, pc::FileHandle& handle) {
  Name dos_name(name);
  dos::Regs r;
  r.ax = function;
  r.cx = cx;
  r.dx = dos_name.offset();
  pc::Status status = guarded(r);
  if (status == pc::kOk) handle = static_cast<pc::FileHandle>(r.ax);
  return status;
}

bool file_exists(std::string_view name) { return pc::find_first(name, 0) == pc::kOk; }

// The status of a failed create. DOS fails a create with path not found,
// too many open files or access denied; "file not found", which some
// drives that cannot be written at all give (a CD-ROM), would send the
// reader looking for a file that nobody asked for: it is access denied.
pc::Status create_status(pc::Status status) { return status == pc::kFileNotFound ? pc::kAccessDenied : status; }

// IOCTL's device information: bit 7 set for a character device (CON, AUX,
// NUL...), clear for a file on a disk.
constexpr uint16_t kIsDevice = 0x80;

bool is_device(pc::FileHandle handle) {
  dos::Regs r;
  r.ax = kDeviceInformation;
  r.bx = static_cast<uint16_t>(handle);
  return guarded(r) != pc::kOk || (r.dx & kIsDevice) != 0;
}

}  // namespace

namespace pc {

void read_problem(std::string_view, uint32_t, core::Text& reason) { reason.clear(); }

// A device opened by its name (CON.MNU is the console) would be read
// from, waiting for the keyboard or a serial line: only a file is opened.
Status file_open_read(std::string_view name, FileHandle& handle) {
  Status status = open_call(kOpenReadDenyNone, name, 0, handle);
  if (status != kOk || !is_device(handle)) return status;
  static_cast<void>(file_close(handle));  // only looked at
  return kAccessDenied;
}

// DOS has one user: a private file is an ordinary one.
Status file_create(std::string_view name, Access, FileHandle& handle) {
  return create_status(open_call(kCreate, name, 0, handle));
}

// DOS makes up the name: the folder of `replaces` (the current directory
// when it names none) with a name of DOS's own after its backslash, and
// never an existing file. DOS knows no permission bits and no signals.
Status file_create_temp(std::string_view replaces, Access, FileHandle& handle, core::Text& name) {
  constexpr std::size_t kUniqueName = 13;  // what DOS appends: a name and its terminating 0
  const std::size_t cut = replaces.find_last_of("\\/:");
  std::string_view folder = cut == std::string_view::npos ? std::string_view() : replaces.substr(0, cut + 1);
  core::Text path;
  path.append(folder);
  if (folder.empty() || folder.back() == ':') path.append(".");
  if (path.view().back() != '\\' && path.view().back() != '/') path.append("\\");
  if (path.size() + kUniqueName > kMaxName) return kPathNotFound;
  Name dos_name(path.view());
  dos::Regs r;
  r.ax = kCreateUnique;
  r.cx = 0;
  r.dx = dos_name.offset();
  pc::Status status = guarded(r);
  if (status != kOk) return create_status(status);
  handle = static_cast<FileHandle>(r.ax);
  std::size_t n = 0;
  while (n <= kMaxName && dos_name.text[n] != '\0') ++n;
  name.assign(std::string_view(dos_name.text, n));
  return kOk;
}

Status file_read(FileHandle handle, void* buffer, uint16_t size, uint16_t& got) {
  got = 0;
  uint16_t ax;
  pc::Status status = handle_call(kRead, handle, dos::offset_of(buffer), size, ax);
  if (status == kOk) got = ax;
  return status;
}

Status file_write(FileHandle handle, const void* buffer, uint16_t size) {
  uint16_t written;
  pc::Status status = handle_call(kWrite, handle, dos::offset_of(buffer), size, written);
  if (status == kOk && written != size) return kWriteFault;
  return status;
}

Status file_close(FileHandle handle) {
  uint16_t ax;
  return handle_call(kClose, handle, 0, 0, ax);
}

Status file_delete(std::string_view name) { return name_call(kDelete, name); }

// DOS renames only onto a free name. When the target exists, it is deleted
// first and the rename made again: the new file is complete by then, and
// the one moment without a target lies between two directory updates.
Status file_rename(std::string_view from, std::string_view to) {
  Name old_name(from), new_name(to);
  dos::Regs r;
  r.ax = kRename;
  r.dx = old_name.offset();
  r.di = new_name.offset();
  pc::Status status = guarded(r);
  if (status != kAccessDenied || !file_exists(to) || !file_exists(from)) return status;
  status = file_delete(to);
  if (status != kOk) return status;
  r = dos::Regs{};
  r.ax = kRename;
  r.dx = old_name.offset();
  r.di = new_name.offset();
  return guarded(r);
}

Status find_first(std::string_view pattern, uint8_t attributes) {
  dos::Regs r;
  r.ax = kSetTransferArea;
  r.dx = dos::offset_of(&find_area);
  dos::call(dos::kDos, r);
  return name_call(kFindFirst, pattern, attributes);
}

int current_drive() {
  dos::Regs r;
  r.ax = kCurrentDrive;
  guarded(r);
  return r.ax & 0xFF;
}

void select_drive(int drive) {
  dos::Regs r;
  r.ax = kSelectDrive;
  r.dx = static_cast<uint16_t>(drive & 0xFF);
  guarded(r);
}

Status current_dir(int drive, core::Text& path) {
  path.clear();
  char buffer[64];
  dos::Regs r;
  r.ax = kCurrentDir;
  r.dx = static_cast<uint16_t>(drive & 0xFF);
  r.si = dos::offset_of(buffer);
  pc::Status status = guarded(r);
  if (status != kOk) return status;
  std::size_t n = 0;
  while (n < sizeof buffer && buffer[n] != '\0') ++n;
  path.assign(std::string_view(buffer, n));
  return kOk;
}

Status change_dir(std::string_view path) { return name_call(kChangeDir, path); }

Status make_dir(std::string_view path, Access) { return name_call(kMakeDir, path); }

// DOS knows no other users.
bool dir_others_can_write(std::string_view) { return false; }

// The root of the current drive, which callers name by appending "\".
Status private_temp_dir(core::Text& path) {
  path.clear();
  return kOk;
}

}  // namespace pc
