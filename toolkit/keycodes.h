// The keys of the PC keyboard by name, as every program above the seam
// names them: tk::key for the ASCII codes of the control keys, tk::scan for
// the scan codes (the extended keys' codes come with ASCII 0). Both are the
// seam's one table of keyboard codes, platform/keys.h.
#pragma once

#include "platform/keys.h"

namespace tk {

namespace key = pc::key;
namespace scan = pc::scan;

}  // namespace tk
