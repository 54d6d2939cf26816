// CLEARLIN: columns 2 to 79 of a row blanked in the colour of its column 2.
#include "toolkit/helpers.h"
#include "toolkit/video.h"

namespace tk {

void CLEARLIN(int16_t row) { ScrollRect(row, 2, row, 79, 0); }

}  // namespace tk
