// The hand-off files in the MENUTEMP directory: the launch batch, the
// return-state file and the pause marker, by name, and the line of every
// launch batch that names what it loads. The shell writes them, the
// launcher player reads and removes them, the editor returns through them.
#pragma once

#include <string_view>

namespace menu {

inline constexpr std::string_view kBatchFile = "$$MENU$$.BAT";     // tested, read and deleted under these names
inline constexpr std::string_view kReturnFile = "$RETURN$.FIL";
inline constexpr std::string_view kPauseFile = "$PAUSE$.FIL";
inline constexpr std::string_view kBatchCreateName = "$$menu$$.bat";  // created under these
inline constexpr std::string_view kReturnCreateName = "$return$.fil";
inline constexpr std::string_view kEditorFile = "TAVEDIT.EXE";        // the configuration program, beside them

// Line 3 of every launch batch: kLoadingEcho, the entry's text trimmed, kLoadingEnd.
inline constexpr std::string_view kLoadingEcho = "echo Loading ";
inline constexpr std::string_view kLoadingEnd = "...";

}  // namespace menu
