// The answers of the host's programs to "--help" and "--version".
#pragma once

#include <string_view>

#include "platform/program.h"

namespace host {

// When arg is "--help" (or help_alias, where a program also takes a short
// form such as "-h"), writes about.usage to standard output; when it is
// "--version", about.version. True when it answered: the program then ends
// with exit code 0. Anything else: false, nothing written.
bool answer_about(std::string_view arg, const ProgramAbout& about, std::string_view help_alias = {});

}  // namespace host
