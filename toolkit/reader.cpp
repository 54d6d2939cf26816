#include "toolkit/reader.h"

#include "core/reader_mode.h"
#include "core/text.h"
#include "platform/pc.h"

namespace tk {

bool ReaderMode() {
  core::Text value;
  return pc::env_get(core::kReaderVariable, value) && core::ReaderValue(value.view());
}

}  // namespace tk
