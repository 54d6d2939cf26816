// Host error numbers turned into DOS status values.
#include "platform/host/dos_status.h"

#include <cerrno>

#include "platform/pc.h"

namespace host::detail {

// Folds many errno values into few DOS statuses; missing_dir counts for ENOENT alone, and callers
// must save errno before probing the parent folder, which may overwrite it.
pc::Status dos_status(int err, bool missing_dir) {
  switch (err) {
    case 0: return pc::kOk;
    case ENOENT: return missing_dir ? pc::kPathNotFound : pc::kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG: return pc::kPathNotFound;
    case EMFILE:
    case ENFILE: return pc::kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    // file_create_temp retries on EEXIST itself, so a taken temporary name never arrives here.
    case EEXIST:
    case ENOTEMPTY:
    case ELOOP:
    case ETXTBSY:
    case EBUSY: return pc::kAccessDenied;
    case EBADF: return pc::kInvalidHandle;
    case EXDEV: return pc::kNotSameDevice;
    case EROFS: return pc::kWriteProtected;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return pc::kWriteFault;
    // Unlisted errors, EIO for one, still yield a failure, never kOk.
    default: return pc::kGeneralFailure;
  }
}

}  // namespace host::detail
