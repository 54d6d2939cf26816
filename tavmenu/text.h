// Small text helpers of the menu tool: trimming, names, quoting.
#pragma once

#include <string>
#include <string_view>

namespace tavmenu {

std::string trim_right(std::string_view s);          // without trailing blanks
std::string trim(std::string_view s);                // without characters of code 32 and below at both ends
std::string to_upper(std::string_view s);            // 7-bit letters in upper case
bool same_name(std::string_view a, std::string_view b);  // equal, trimmed, without regard to letter case
bool has_menu_extension(std::string_view file);      // ends in ".MNU" in any letter case
std::string menu_file(std::string_view name);        // "NAME.MNU" in upper case
std::string menu_name_of(std::string_view file);     // the base name of a file path, upper case, ".MNU" removed
std::string toml_string(std::string_view s);         // a TOML string holding s exactly: literal '...' when possible
std::string visible(std::string_view s);             // s with bytes outside 32 to 126 shown as \xNN (and "\" as "\\")

}  // namespace tavmenu
