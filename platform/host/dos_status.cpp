// Host error numbers turned into DOS status values.
#include "platform/host/dos_status.h"

#include <cerrno>

namespace dos_names::detail {

int16_t dos_status(int err, bool missing_dir) {
  switch (err) {
    case 0: return 0;
    case ENOENT: return missing_dir ? 3 : 2;
    case ENOTDIR:
    case ENAMETOOLONG: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EEXIST:
    case ENOTEMPTY:
    case ELOOP:
    case ETXTBSY:
    case EBUSY: return 5;
    case EBADF: return 6;
    case EXDEV: return 17;
    case EROFS: return 19;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return 29;
    default: return 31;
  }
}

}  // namespace dos_names::detail
