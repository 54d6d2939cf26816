// The whole-screen save pair around overlays: page 0, no retrace wait.
#include "toolkit/screen.h"

namespace tk {

void SaveScreen(ScreenBuffer& buffer) { SCRSAVE(buffer, 0, 1); }

void RestoreScreen(const ScreenBuffer& buffer) { SCRREST(buffer, 0, 1); }

}  // namespace tk
