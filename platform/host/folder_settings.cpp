/*
 * Looks in the folders named by the environment for the first character a DOS path cannot hold and
 * turns it into a one-line message. The question goes from settings_sound through
 * refusal_of_settings and refusal to first_foreign, and the answer comes back up as a string whose
 * emptiness means that the folder is accepted.
 */
#include "platform/host/folder_settings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/setting_names.h"
#include "platform/host/dos_names.h"

namespace host::folder_settings {
namespace {

constexpr std::string_view kNotInDosPaths = "\"*+,;<=>?[]|";
constexpr std::string_view kRule =
    "; a folder of the menu system must be a DOS path: no blank, no control character, none of "
    "\" * + , ; < = > ? [ ] |, and \":\" only after a drive letter";

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// at == 1 is tested first, so folder[0] is read only when it exists. "C:\X" passes, while "/a:b"
// is refused for its colon at index 2.
bool drive_colon(std::string_view folder, std::size_t at) { return at == 1 && is_letter(folder[0]); }

// The first character of folder that a DOS path cannot hold, or npos.
std::size_t first_foreign(std::string_view folder) {
  for (std::size_t i = 0; i < folder.size(); ++i) {
    // Where char is signed, codes 128 and above would be negative without this cast, and the test
    // against ' ' would refuse them.
    unsigned char c = static_cast<unsigned char>(folder[i]);
    if (c <= ' ' || c == 127 || kNotInDosPaths.find(folder[i]) != std::string_view::npos) return i;
    if (c == ':' && !drive_colon(folder, i)) return i;
  }
  return std::string_view::npos;
}

std::string hex(unsigned char c) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  // The high four bits give the first digit, the low four the second: 31 becomes \x1F.
  return std::string("\\x") + kDigits[c >> 4] + kDigits[c & 15];
}

// The folder as it can be shown on a terminal: control characters as \xNN.
std::string shown(std::string_view folder) {
  std::string out;
  for (char ch : folder) {
    unsigned char c = static_cast<unsigned char>(ch);
    out += c < ' ' || c == 127 ? hex(c) : std::string(1, ch);
  }
  return out;
}

std::string described(unsigned char c) {
  if (c == ' ') return "a blank";
  if (c < ' ' || c == 127) return "the control character " + hex(c);
  return "\"" + std::string(1, static_cast<char>(c)) + "\"";
}

}  // namespace

std::string refusal(std::string_view variable, std::string_view folder) {
  std::size_t at = first_foreign(folder);
  if (at == std::string_view::npos) return {};
  return std::string(variable) + " names the folder \"" + shown(folder) + "\", which holds " +
         described(static_cast<unsigned char>(folder[at])) + std::string(kRule);
}

std::string refusal_of_settings() {
  for (std::string_view variable : {core::setting::kMenuTemp, core::setting::kMenuProg, core::setting::kMenuFile}) {
    const char* value = std::getenv(variable.data());
    // An unset variable is accepted, and so is an empty one, as first_foreign finds nothing in it.
    std::string why = value ? refusal(variable, value) : std::string();
    if (!why.empty()) return why;
  }
  if (!std::getenv(core::setting::kTavDrives.data())) return {};
  for (int drive = 0; drive < host::kDrives; ++drive) {
    std::string why = refusal(core::setting::kTavDrives, host::drive_folder(drive));
    if (!why.empty()) return why;
  }
  return {};
}

bool settings_sound(const char* argv0) {
  std::string why = refusal_of_settings();
  if (why.empty()) return true;
  // argv0 may be null or empty; "/usr/bin/x" is shown as "x".
  const char* name = argv0 && *argv0 ? argv0 : "tavlo";
  const char* slash = std::strrchr(name, '/');
  std::fprintf(stderr, "%s: %s\n", slash ? slash + 1 : name, why.c_str());
  return false;
}

}  // namespace host::folder_settings
