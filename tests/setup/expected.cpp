/*
 * Builds the script that the installer is expected to write, as one string in which each line ends
 * in CR LF. The two header lines go into the single line that varies, just as given: nothing is
 * trimmed or escaped, so two empty ones leave "/ /" behind the program name.
 */
#include "tests/setup/expected.h"

namespace setup_test {

std::string ScriptText(std::string_view line1, std::string_view line2) {
  // Needs a name of its own because the array below holds views, which would dangle if they
  // pointed into a temporary string. "Acme" and "Office" give "%menuprog%\tavpick /Acme /Office".
  const std::string shell_line = "%menuprog%\\tavpick /" + std::string(line1) + " /" + std::string(line2);
  const std::string_view lines[] = {
      "echo off",
      "cls",
      "echo TAVLOOP ver. 1.24.0",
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
      shell_line,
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
  std::string text;
  for (std::string_view line : lines) text += std::string(line) + "\r\n";
  return text;
}

}  // namespace setup_test
