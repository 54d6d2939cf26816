#include "setup/host/scripted.h"

#include <cstdio>
#include <optional>
#include <string_view>

#include "platform/pc.h"
#include "setup/flow.h"
#include "setup/image.h"
#include "setup/output.h"

namespace setup {
namespace {

constexpr int kDone = 0;
constexpr int kWriteFailed = 1;
constexpr int kRefused = 2;
constexpr std::string_view kFirst = "--line1";
constexpr std::string_view kSecond = "--line2";

int refuse(const std::string& message) {
  std::fprintf(stderr, "tavsetup: %s\nTry 'tavsetup --help'.\n", message.c_str());
  return kRefused;
}

bool is_script_option(std::string_view arg) {
  // wants_script finds the option anywhere in a text; with the length fixed at 4 the match must be
  // the whole argument, so "/src" passes and "x/src" does not.
  return arg.size() == 4 && setup::wants_script(arg);
}

// Why the line cannot be a header line; "" when it can.
std::string problem_of(std::string_view which, std::string_view line) {
  switch (setup::check_header_line(line, setup::kLineSeparatorText)) {
    case setup::HeaderProblem::kNone: return "";
    case setup::HeaderProblem::kTooLong:
      return std::string(which) + " header line is " + std::to_string(line.size()) + " characters long; it holds at most " +
             std::to_string(setup::kSlotWidth);
    case setup::HeaderProblem::kCharacter:
      return std::string(which) +
             " header line holds a character outside codes 32 to 127 (a tab, a control character or a letter "
             "outside ASCII)";
    case setup::HeaderProblem::kRefused:
      return std::string(which) + " header line holds \"/\", which would cut it in two on the menu screen";
    case setup::HeaderProblem::kBatchCharacter:
      return std::string(which) + " header line holds < > | or %, which the batch line that starts the menu editor "
                                  "with the header lines would act on";
  }
  return "";
}

int written_or_not(std::string_view file, int16_t status) {
  if (status == pc::kOk) return kDone;
  std::fprintf(stderr, "tavsetup: %.*s cannot be written: %.*s\n", static_cast<int>(file.size()), file.data(),
               static_cast<int>(setup::failure_message(status).size()), setup::failure_message(status).data());
  return kWriteFailed;
}

}  // namespace

bool wants_lines_given(const std::vector<std::string>& args) {
  for (const std::string& arg : args)
    if (arg == kFirst || arg == kSecond) return true;
  return false;
}

int run_with_lines_given(const std::vector<std::string>& args, std::span<const char* const> pieces) {
  std::optional<std::string> first, second;
  bool script = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == kFirst || arg == kSecond) {
      // The optional tells a line not given from one given empty: --line1 "" counts as given, and
      // a second --line1 is then refused.
      std::optional<std::string>& line = arg == kFirst ? first : second;
      if (line) return refuse(arg + " is given twice");
      if (i + 1 == args.size()) return refuse(arg + " needs the text of the header line after it");
      // Takes the next argument as text whatever it looks like: after "--line1 --line2 x" the
      // first line is "--line2", and x is then refused as unknown.
      line = args[++i];
    } else if (is_script_option(arg)) {
      script = true;
    } else {
      return refuse("unknown argument '" + arg + "'");
    }
  }
  if (!first || !second) return refuse("both header lines are needed: --line1 TEXT --line2 TEXT");
  // The pairs hold references, so neither header line is copied; both are checked before the first
  // write below.
  for (const auto& [which, line] : {std::pair<const char*, const std::string&>{"the first", *first},
                                    std::pair<const char*, const std::string&>{"the second", *second}}) {
    std::string problem = problem_of(which, line);
    if (!problem.empty()) return refuse(problem);
  }

  if (script) {
    // kDone is 0, so the branch is taken only on failure.
    if (int code = written_or_not(setup::kScriptName, setup::write_script_file(*first, *second))) return code;
  }
  if (!setup::prepare_program(pieces, *first, *second))
    return written_or_not(setup::kProgramName, pc::kGeneralFailure);
  if (int code = written_or_not(setup::kProgramName, setup::write_program_file())) return code;
  std::printf("tavsetup: wrote %s%s\n", script ? "TAVLOOP.TAB and " : "", std::string(setup::kProgramName).c_str());
  return kDone;
}

}  // namespace setup
