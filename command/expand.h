// Replacement of %references in a command line before it runs.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cmd {

// Gives the value of an environment variable, or nothing when it is unset.
using Lookup = std::function<bool(std::string_view name, std::string& value)>;

// The environment of this process: the name in capitals first (as the DOS
// environment holds it), then the name as written; an empty value counts as unset.
bool environment_lookup(std::string_view name, std::string& value);

// Expands one line: "%%" gives "%"; "%NAME%" gives the variable's value in
// any letter case of NAME, nothing when unset; "%0" to "%9" give the batch
// file's path and its arguments (nothing when missing) when params is given,
// and stay as written on a line typed outside a batch file. A "%" that opens
// no complete reference stays as it is.
std::string expand_line(std::string_view line, const std::vector<std::string>* params, const Lookup& lookup);

}  // namespace cmd
