// Whether the programs run in the reader mode (core/reader_mode.h).
#pragma once

namespace tk {

bool ReaderMode();  // TAVREADER turns it on

}  // namespace tk
