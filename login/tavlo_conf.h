// The configuration file of tavlo-login (/etc/tavlo.conf), read without a
// shell: assignments NAME=VALUE in the shell's own syntax, so that the file
// also means the same when a shell reads it with ".".
//
// Accepted, one assignment per line (a quoted value may span lines):
//   NAME=word              letters, digits and . , / : = + - _ @ %
//   NAME='any text'        anything but "'", kept as it stands
//   NAME="text"            \" \\ \$ \` and \<newline> as the shell reads them
//   NAME=a'b'"c"           pieces run together into one value
//   # comment              also after an assignment, following a blank
// Refused, with the line: unquoted blanks or characters the shell would act
// on or might ($ ` \ ; & | < > ( ) * ? [ ] { } # ~ ! ^), a "$" or "`" inside
// double quotes, a NUL inside quotes, an unterminated quote, a line that is
// not an assignment.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace login {

struct Setting {
  std::string name;
  std::string value;
  int line = 0;  // where the assignment starts, from 1
};

struct Parsed {
  std::vector<Setting> settings;  // in file order; a name given twice appears twice
  std::string error;              // "" when the whole text was read
  int error_line = 0;
};

Parsed parse(std::string_view text);

}  // namespace login
