/*
 * Produces the launcher script one line at a time from a fixed table, in which a single entry is
 * left open for the shell start. That line is put together from the two header lines on each call,
 * so the table itself never changes.
 */
#include "setup/script.h"

#include "tavlo_version.h"

namespace setup {
namespace {

// Every line but the shell start, in order; nullptr marks line 17.
constexpr const char* kLines[kScriptLines] = {
    "echo off",
    "cls",
    "echo TAVLOOP ver. " TAVLO_VERSION,
    "echo Checking files...",
    "",
    ":CHKFILES",
    "if exist %menutemp%\\$$menu$$.bat del %menutemp%\\$$menu$$.bat",
    "if exist %menutemp%\\$return$.fil del %menutemp%\\$return$.fil",
    "",
    "if exist %menuprog%\\tavpick.exe goto LOAD",
    "echo %menuprog%\\TAVPICK.EXE not found... see your network administrator.",
    "goto END",
    "",
    ":LOAD",
    "echo Loading menu...",
    "",
    nullptr,
    "cls",
    "if exist %menutemp%\\$$menu$$.bat goto RUNBATCH",
    "echo Type TAVLOOP to return to the menu.",
    "echo Returning to DOS...",
    "goto END",
    "",
    ":RUNBATCH",
    "%menutemp%\\$$menu$$.bat",
    "del %menutemp%\\$$menu$$.bat",
    "if not exist %menutemp%\\$pause$.fil goto LOAD",
    "pause Strike a key to return to the menu...",
    "del %menutemp%\\$pause$.fil",
    "cls",
    "goto LOAD",
    "",
    ":END",
};

}  // namespace

void script_line(int n, std::string_view header1, std::string_view header2, core::Text& line) {
  // A number out of range leaves the line empty, which looks the same as one of the script's blank
  // lines.
  line.clear();
  if (n < 1 || n > kScriptLines) return;
  const char* fixed = kLines[n - 1];
  if (fixed != nullptr) {
    line.assign(fixed);
    return;
  }
  // Header lines "A" and "B" give "%menuprog%\tavpick /A /B", without the padding the launcher
  // image uses.
  line.assign("%menuprog%\\tavpick /");
  line.append(header1);
  line.append(" /");
  line.append(header2);
}

}  // namespace setup
