// Host error numbers turned into the DOS status values of pc.h.
#pragma once

#include "platform/pc.h"

namespace host::detail {

// The DOS status for errno err; missing_dir tells a missing file
// (kFileNotFound) from a missing directory along the path (kPathNotFound)
// when err is ENOENT.
pc::Status dos_status(int err, bool missing_dir);

}  // namespace host::detail
