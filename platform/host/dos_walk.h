// Inside the host DOS namespace: the drive table and the walk from a DOS name
// to a host path, shared by the file and directory services.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host::detail {

using Parts = std::vector<std::string>;

// A DOS name taken apart and matched against the host directories.
struct Resolved {
  bool drive_ok = false;   // the name's drive is mapped
  int drive = -1;          // 0 for A
  Parts parts;             // components from the drive root, in host spelling where they exist
  std::string host;        // host path of the whole name
  std::string parent;      // host path of the directory that holds the last component
  std::string last_typed;  // the name's own last component as given (a pattern for find_first)
  bool named = false;      // the name ends in a component of its own (not a separator, "." or "..")
};

Resolved resolve(std::string_view dos_name);                   // walks the name; drive_ok false leaves the rest empty
std::string join(const std::string& folder, const Parts& parts, std::size_t count);  // folder + first count parts
bool is_dir(const std::string& host);                          // an existing directory (symbolic links followed)

int current_drive();                                           // 0 for A
void set_current_drive(int drive);                             // the caller has checked that it exists
const Parts& current_parts(int drive);                         // a drive's current directory from its root
void set_current_parts(int drive, Parts parts);
// What this program changed in a folder, for the folder listing when one
// is kept for it (FolderListing); nothing otherwise.
void entry_added(const std::string& folder, const std::string& name);
void entry_removed(const std::string& folder, const std::string& name);
bool follows_process_dir();                                    // whether directory changes chdir() the process
std::string private_temp_override();                           // "" when the per-user default applies

}  // namespace host::detail
