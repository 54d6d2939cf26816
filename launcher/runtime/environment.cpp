/*
 * Walks the environment entries in index order and settles on the first whose name matches.
 */
#include "launcher/runtime/environment.h"

namespace launcher {

bool find_variable(Services& services, std::string_view name, std::string_view& value) {
  if (name.empty()) return false;
  std::string_view entry;
  for (std::size_t i = 0; services.environment_entry(i, entry); ++i) {
    if (entry.size() <= name.size() || entry[name.size()] != '=' || entry.substr(0, name.size()) != name) continue;
    std::string_view v = entry.substr(name.size() + 1);
    while (!v.empty() && static_cast<unsigned char>(v.front()) < 32) v.remove_prefix(1);
    value = v;
    // A matching entry with an empty value ends the search too; a later entry of the same name is
    // not tried.
    return !v.empty();
  }
  return false;
}

}  // namespace launcher
