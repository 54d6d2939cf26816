// The installer: two screens, the header lines typed in, TAVLOOP.TAB on
// request and TAVLOOP.COM always, both in the current directory.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include "platform/pc.h"

namespace setup {

constexpr std::string_view kScriptName = "TAVLOOP.TAB";
constexpr std::string_view kProgramName = "TAVLOOP.COM";

// True when the command tail holds "/SRC" in any letter case, anywhere.
bool wants_script(std::string_view tail);

// What keeps a text from being a header line: longer than its slot, a
// character the field editor would refuse, one of refused, or one of the
// batch characters (core/batch_text.h), which the batch line that starts
// the editor with the header lines would act on.
enum class HeaderProblem : uint8_t { kNone, kTooLong, kCharacter, kRefused, kBatchCharacter };
HeaderProblem check_header_line(std::string_view line, std::string_view refused);

// TAVLOOP.TAB with the two header lines, replaced whole or not at all. The
// DOS status of the failure, 0 when the file is written.
[[nodiscard]] pc::Status write_script_file(std::string_view header1, std::string_view header2);

// The launcher image from its hex pieces with the two header lines in its
// slots, kept for write_program_file; false when the pieces do not make the
// whole image.
bool prepare_program(std::span<const char* const> pieces, std::string_view header1, std::string_view header2);
// TAVLOOP.COM from the image prepared, replaced whole or not at all. The DOS
// status of the failure, 0 when the file is written.
[[nodiscard]] pc::Status write_program_file();

// Runs the whole installer with the launcher image held as hex pieces; the
// header fields refuse the characters in refused besides those the field
// editor refuses. The exit code: 0 at the normal end, 1 after a file could
// not be written.
int run_installer(std::span<const char* const> pieces, std::string_view refused = {});

}  // namespace setup
