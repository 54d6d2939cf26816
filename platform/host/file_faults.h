// A planned fault in the DOS file services over the host, for tests: a
// backend that installs an observer is told of every file operation before
// it happens and may make it fail with a DOS status instead. Without an
// observer (every program) the services act as they always do.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/pc.h"

namespace host {

enum class FileOp : uint8_t { OpenRead, Create, CreateTemp, Read, Write, Close, Delete, Rename, FindFirst, MakeDir };

class FileFaults {
 public:
  // Before the operation: kOk lets it go on, any other status is what it
  // returns without doing anything (a failed close still releases the
  // handle, as a failed close on DOS does). name is the DOS name the call
  // was given, or empty for an operation on a handle.
  virtual pc::Status before(FileOp op, std::string_view name, pc::FileHandle handle) = 0;
  // After an open or create succeeded: the handle that now names the file.
  virtual void opened(std::string_view name, pc::FileHandle handle) = 0;

 protected:
  ~FileFaults() = default;
};

void set_file_faults(FileFaults* faults);  // nullptr: none

namespace detail {
FileFaults* file_faults();
}  // namespace detail

}  // namespace host
