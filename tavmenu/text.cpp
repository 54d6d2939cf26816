#include "tavmenu/text.h"

#include <cstdio>

#include "core/chars.h"

namespace tavmenu {

std::string trim_right(std::string_view s) {
  return std::string(core::trim_end(s, [](char c) { return c == ' '; }));
}

std::string trim(std::string_view s) { return std::string(core::trim(s, core::is_space_or_control)); }

std::string to_upper(std::string_view s) { return core::upper_copy<std::string>(s); }

bool same_name(std::string_view a, std::string_view b) { return to_upper(trim(a)) == to_upper(trim(b)); }

bool has_menu_extension(std::string_view file) {
  return file.size() >= 4 && to_upper(file.substr(file.size() - 4)) == ".MNU";
}

std::string menu_file(std::string_view name) { return to_upper(name) + ".MNU"; }

std::string menu_name_of(std::string_view file) {
  std::size_t slash = file.find_last_of("/\\:");
  if (slash != std::string_view::npos) file.remove_prefix(slash + 1);
  if (has_menu_extension(file)) file.remove_suffix(4);
  return to_upper(file);
}

std::string toml_string(std::string_view s) {
  bool literal = true;
  for (char c : s) {
    auto b = static_cast<unsigned char>(c);
    if (c == '\'' || b < 32 || b > 126) literal = false;
  }
  if (literal) return "'" + std::string(s) + "'";
  std::string out = "\"";
  for (char c : s) {
    auto b = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (b < 32 || b > 126) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\u%04X", b);
      out += hex;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string visible(std::string_view s) {
  std::string out;
  for (char c : s) {
    auto b = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (b < 32 || b > 126) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace tavmenu
