// --help and --version: the program's own texts, written whole.
#include "platform/host/program_about.h"

#include <cstring>
#include <unistd.h>

#include "platform/host/write_all.h"

namespace host {

namespace {

bool say(const char* text) {
  host::write_all(STDOUT_FILENO, text, std::strlen(text));
  return true;
}

}  // namespace

bool answer_about(std::string_view arg, const ProgramAbout& about, std::string_view help_alias) {
  if (arg == "--help" || (!help_alias.empty() && arg == help_alias)) return say(about.usage);
  if (arg == "--version") return say(about.version);
  return false;
}

}  // namespace host
