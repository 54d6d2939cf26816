// The installer: two screens, the header lines typed in, TAVLOOP.TAB on
// request and TAVLOOP.COM always, both in the current directory.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace setup {

constexpr std::string_view kScriptName = "TAVLOOP.TAB";
constexpr std::string_view kProgramName = "TAVLOOP.COM";

// True when the command tail holds "/SRC" in any letter case, anywhere.
bool wants_script(std::string_view tail);

// Runs the whole installer with the launcher image held as hex pieces; the
// exit code: 0 at the normal end, 1 after a file could not be written.
int run_installer(std::span<const char* const> pieces);

}  // namespace setup
