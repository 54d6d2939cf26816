// The reader mode, for users of a screen reader: the variable that turns it
// on and the values that do. The programs rest the cursor where the user's
// attention is and keep the screen still (no clock, no idle saver); the
// terminal draws shades and frame lines as blanks.
#pragma once

#include <string_view>

namespace core {

constexpr std::string_view kReaderVariable = "TAVREADER";

// Any value but an empty one or "0" turns the mode on.
constexpr bool ReaderValue(std::string_view value) { return !value.empty() && value != "0"; }

}  // namespace core
