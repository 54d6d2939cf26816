// The keyboard buffer and mouse state of the terminal session, and the poll
// that fills them.
#pragma once

#include "platform/posix/key_decoder.h"

namespace posix::input_state {

void begin(bool utf8);      // makes the decoder for the terminal's character set
KeyDecoder& decoder();
void pump(bool may_sleep);  // one poll: due tick hooks, terminal input, then the picture when no key waits; may_sleep shows it and waits first for input or what is due next (a tick the hook needs, a wake_by deadline)

}  // namespace posix::input_state
