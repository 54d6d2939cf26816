// Planned faults in the file services of the headless machine: a counter of
// file operations and the one that is to fail.
#include <map>

#include "platform/headless/headless.h"
#include "platform/host/file_faults.h"

namespace headless {
namespace {

using host::FileOp;

const char* op_name(FileOp op) {
  switch (op) {
    case FileOp::OpenRead: return "open";
    case FileOp::Create: return "create";
    case FileOp::CreateTemp: return "create_temp";
    case FileOp::Read: return "read";
    case FileOp::Write: return "write";
    case FileOp::Close: return "close";
    case FileOp::Delete: return "delete";
    case FileOp::Rename: return "rename";
    case FileOp::FindFirst: return "find_first";
    case FileOp::MakeDir: return "make_dir";
  }
  return "?";
}

class PlannedFault : public host::FileFaults {
 public:
  void plan(uint32_t n, pc::Status status) {
    // Only the count, the plan and the last failure start over; names_ stays, so a handle opened
    // before this call can still be named when a later operation on it fails.
    count_ = 0;
    fail_at_ = n;
    status_ = status;
    failed_.clear();
  }

  pc::Status before(FileOp op, std::string_view name, pc::FileHandle handle) override {
    // The count goes up before the comparison, so it is 1 at the first operation and a plan of 0
    // does not match. With n 3, counts 1 and 2 pass, 3 fails, and 4 passes again, so one plan
    // fails one operation.
    if (++count_ != fail_at_) return pc::kOk;
    std::string target(name);
    // An empty name means the operation knows only its handle; one not recorded by opened() is
    // shown by number, such as "read handle 7".
    if (name.empty()) {
      auto open = names_.find(handle);
      target = open != names_.end() ? open->second : "handle " + std::to_string(handle);
    }
    failed_ = std::string(op_name(op)) + " " + target;
    return status_;
  }

  // A handle number used again takes the name of its latest file.
  void opened(std::string_view name, pc::FileHandle handle) override { names_[handle] = std::string(name); }

  uint32_t count() const { return count_; }
  const std::string& failed() const { return failed_; }

 private:
  uint32_t count_ = 0;
  uint32_t fail_at_ = 0;
  pc::Status status_ = pc::kOk;
  std::string failed_;
  std::map<pc::FileHandle, std::string> names_;
};

PlannedFault& planned() {
  static PlannedFault fault;
  return fault;
}

}  // namespace

namespace detail {
void reset_faults() {
  planned().plan(0, pc::kOk);
  // The host side is given a pointer, which stays valid because planned() holds a static object.
  host::set_file_faults(&planned());
}
}  // namespace detail

void fail_file_operation(uint32_t n, pc::Status status) { planned().plan(n, status); }
uint32_t file_operations() { return planned().count(); }
std::string failed_operation() { return planned().failed(); }

}  // namespace headless
