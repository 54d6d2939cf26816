// ExpandText: a template with "%" references made into the text it stands for.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/text.h"
#include "launcher/runtime/services.h"

namespace launcher {

// What a reference can name besides the environment.
struct ExpandState {
  uint8_t exit_code;        // %?: the exit code of the last child program
  uint8_t parameter_shift;  // added to n in a %n reference
};

// Expands text into out (at most 255 characters; the copy stops when out is
// full): "%%" gives "%", "%n" the launcher's n-th parameter (after the
// shift), "%?" the exit code, and "%NAME%" (or a name ended by any
// character that cannot be in a name) the environment value of the name in
// capitals.
void expand_text(std::string_view text, Services& services, const ExpandState& state, core::Text& out);

// The n-th blank-, tab- or comma-separated parameter of tail, up to the next
// blank, control character or comma; empty when there is none.
std::string_view tail_parameter(std::string_view tail, unsigned n);

}  // namespace launcher
