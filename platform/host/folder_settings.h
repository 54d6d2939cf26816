// The folders that the system's settings name, checked before anything uses them.
//
// The system writes such folders into command lines (the launcher's "run"
// of %MENUTEMP%\$$MENU$$.BAT, the launch batch's "%menutemp%\TAVEDIT"), and
// a command line splits at blanks and at the DOS separators: a folder such
// as "/srv/sp x" would run "/srv/sp", someone else's program, with an
// argument. So every host program refuses, when it starts, a folder that a
// DOS path cannot hold: one with a blank, a control character, one of
// " * + , ; < = > ? [ ] |, or a ":" anywhere but after a drive letter at the
// start. Codes 128 and above are name characters, as on DOS.
#pragma once

#include <string>
#include <string_view>

namespace host::folder_settings {

// Empty when folder is such a path; otherwise a message that names the
// variable, the folder (control characters shown as \xNN) and the character.
std::string refusal(std::string_view variable, std::string_view folder);

// The first refusal among MENUTEMP, MENUPROG and MENUFILE (when set) and
// each folder that TAVDRIVES maps; empty when there is none.
std::string refusal_of_settings();

// For a program's process entry: true when refusal_of_settings() finds
// nothing; otherwise writes "<program>: <refusal>" (the program's name from
// argv0) on standard error and gives false, and the program ends with exit code 1.
bool settings_sound(const char* argv0);

}  // namespace host::folder_settings
