// The readable text form of a menu set (TOML) turned into menu tables.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tavmenu/model.h"

namespace tavmenu {

// Parses and checks the text of a menu set. On success fills the set (top
// menu first, parent links set) and returns true. Otherwise returns false
// with one message per problem, each "SOURCE:LINE:COLUMN: message".
bool CompileSource(std::string_view text, std::string_view source_name, MenuSet& set,
                   std::vector<std::string>& errors);

}  // namespace tavmenu
