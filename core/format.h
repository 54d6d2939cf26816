// Number texts: decimal and hexadecimal forms appended to counted texts.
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
// Appends the low (digits x 4) bits of v as upper-case hexadecimal digits.
void append_hex(Text& out, uint32_t v, int digits);
// Reads the decimal number at the start of s (blanks in front skipped, an
// optional sign); 0 when s does not begin with one. used is the count of
// characters read, blanks included.
int32_t parse_decimal(std::string_view s, std::size_t* used = nullptr);

}  // namespace core
