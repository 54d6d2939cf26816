#include "setup/flow.h"

#include "core/batch_text.h"
#include "core/text.h"
#include "platform/pc.h"
#include "setup/image.h"
#include "setup/output.h"
#include "setup/script.h"
#include "tavlo_version.h"
#include "toolkit/files.h"
#include "toolkit/helpers.h"
#include "toolkit/replace.h"
#include "toolkit/sound.h"
#include "toolkit/video.h"

namespace setup {
namespace {

constexpr uint8_t kTitleAttr = 0x0E;   // yellow on black
constexpr uint8_t kPromptAttr = 0x0B;  // light cyan on black
constexpr uint8_t kFieldAttr = 0x74;   // red on light grey
constexpr std::string_view kTitle = " TAVSETUP  Version " TAVLO_INSTALLER_VERSION;
constexpr std::string_view kCopyright = "Copyright (c) 2026 Tavlo Developers";

// Work buffer of prepare_program: join_pieces writes it afresh on every call, so fill_slots starts
// from the held digits and not from an earlier run's header lines.
HexText g_hex;
ImageBytes g_image;

void write_at(std::string_view text, int16_t row, uint8_t attr) { tk::PutText(text, row, 2, attr, 0, 1); }

void draw_frame() {
  tk::PutText(kTitle, 1, 55, kTitleAttr, 0, 1);
  tk::CENTER(kCopyright, 25, kTitleAttr);
}

// Shows the prompt and runs the field below it; an ending key other than
// Enter has already emptied the text, and the installer goes on either way.
// Besides refused, the field refuses the batch characters: the header lines
// go into the batch line that starts the editor.
void ask_line(std::string_view prompt, int16_t row, std::string_view refused, core::Text& line) {
  write_at(prompt, row, kPromptAttr);
  int16_t col = 2;
  int16_t ending_key = 0;
  core::Text refused_keys(refused);
  refused_keys.append(core::kBatchCharacters);
  tk::EditField(line, static_cast<int16_t>(row + 1), col, kSlotWidth, kFieldAttr, ending_key, 0, refused_keys.view());
}

// Carries both header lines through the single context pointer of the write callback. It holds
// views only, so the texts must outlive the tk::ReplaceFile call.
struct HeaderLines {
  std::string_view first;
  std::string_view second;
};

pc::Status write_script(pc::FileHandle file, const void* context) {
  const HeaderLines& headers = *static_cast<const HeaderLines*>(context);
  char buffer[512];
  tk::LineBuffer out(file, buffer, sizeof buffer);
  core::Text line;
  for (int n = 1; n <= kScriptLines; ++n) {
    script_line(n, headers.first, headers.second, line);
    out.line(line.view());
  }
  return out.finish();
}

pc::Status write_image(pc::FileHandle file, const void* context) {
  return pc::file_write(file, context, static_cast<uint16_t>(kImageBytes));
}

// The message of a failure and the key wait before the program ends.
int fail(int16_t status, int16_t row) {
  // The status only picks the message; the exit code returned below is 1 for every failure.
  write_at(failure_message(status), row, kPromptAttr);
  write_at("Hit any key to return to system", static_cast<int16_t>(row + 2), kPromptAttr);
  core::Text key;
  tk::PAUSE(key);
  tk::PlaceCursor(14, 1);
  return 1;
}

// A file of the current folder that could not be written: the message, the
// folder and DOS's reason on the row below it, and the key wait.
int fail_writing(int16_t status, int16_t row) {
  core::Text folder = tk::CurrentDrive();
  folder.append(":");
  folder.append(tk::CurrentDir(folder.view()).view());
  core::Text detail;
  tk::WriteFailureDetail(folder.view(), status, detail);
  write_at(detail.view(), static_cast<int16_t>(row + 1), kPromptAttr);
  return fail(status, row);
}

}  // namespace

bool wants_script(std::string_view tail) {
  constexpr std::string_view kOption = "/SRC";
  if (tail.size() < kOption.size()) return false;
  // The bound keeps tail[i + k] inside the text: for "/x/src", 6 characters long, the last start
  // tried is i = 2, where the option matches. Nothing after the match is looked at, so "/SRCX"
  // counts as well.
  for (std::size_t i = 0; i + kOption.size() <= tail.size(); ++i) {
    std::size_t k = 0;
    while (k < kOption.size() && core::upper(tail[i + k]) == kOption[k]) ++k;
    if (k == kOption.size()) return true;
  }
  return false;
}

HeaderProblem check_header_line(std::string_view line, std::string_view refused) {
  if (line.size() > static_cast<std::size_t>(kSlotWidth)) return HeaderProblem::kTooLong;
  for (char c : line) {
    if (!tk::FieldAccepts(static_cast<uint8_t>(c))) return HeaderProblem::kCharacter;
    if (refused.find(c) != std::string_view::npos) return HeaderProblem::kRefused;
    if (core::kBatchCharacters.find(c) != std::string_view::npos) return HeaderProblem::kBatchCharacter;
  }
  return HeaderProblem::kNone;
}

pc::Status write_script_file(std::string_view header1, std::string_view header2) {
  HeaderLines headers{header1, header2};
  return tk::ReplaceFile(kScriptName, pc::Access::Shared, write_script, &headers);
}

bool prepare_program(std::span<const char* const> pieces, std::string_view header1, std::string_view header2) {
  // The order matters: the pieces are checked and joined, then the slots are overwritten as
  // digits, and only then is the text decoded. On false g_image is left as it was, while g_hex may
  // be partly overwritten.
  if (!join_pieces(pieces, g_hex)) return false;
  fill_slots(g_hex, header1, header2);
  decode(g_hex, g_image);
  return true;
}

pc::Status write_program_file() { return tk::ReplaceFile(kProgramName, pc::Access::Shared, write_image, g_image); }

int run_installer(std::span<const char* const> pieces, std::string_view refused) {
  bool script = wants_script(tk::CommandTail().view());

  tk::PlaceCursor(1, 1, 0, 6, 7);
  tk::ClearDisplay();
  draw_frame();
  core::Text header1;
  core::Text header2;
  ask_line("Enter the first header line (50 characters max)", 3, refused, header1);
  ask_line("Enter the second header line (50 characters max)", 6, refused, header2);

  tk::ClearDisplay();
  draw_frame();
  if (script) {
    write_at(" Creating TAVLOOP.TAB... ", 2, kPromptAttr);
    pc::Status status = write_script_file(header1.view(), header2.view());
    if (status != pc::kOk) return fail_writing(status, 4);
    write_at(" Done. ", 4, kPromptAttr);
  }

  write_at(" Reading TAVLOOP data... ", 6, kPromptAttr);
  if (!prepare_program(pieces, header1.view(), header2.view())) return fail(pc::kGeneralFailure, 8);
  write_at(" Writing TAVLOOP.COM... ", 8, kPromptAttr);
  pc::Status status = write_program_file();
  if (status != pc::kOk) return fail_writing(status, 10);
  write_at(" Done. ", 10, kPromptAttr);

  tk::PlaceCursor(14, 1);
  return 0;
}

}  // namespace setup
