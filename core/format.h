// Number texts: decimal forms appended to counted texts.
#pragma once

#include <cstdint>

#include "core/text.h"

namespace core {

// Appends v in decimal, with a "-" in front when negative.
void append_decimal(Text& out, int32_t v);
// Appends v as the signed decimal text of the run-time library: a blank in
// front of a number that is not negative, a "-" in front of a negative one.
void append_signed_decimal(Text& out, int32_t v);
// Appends v in decimal with at least width digits, zero-filled on the left.
void append_decimal_width(Text& out, uint32_t v, int width);

}  // namespace core
