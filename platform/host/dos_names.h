// The DOS namespace on the host: drive letters mapped onto host folders.
//
// Configuration of the host file services behind pc.h, used by the headless
// and terminal backends and by hosted tools (the launcher player, the command
// interpreter) that need to turn DOS names into host paths.
//
// Default mapping: drive C: is the host root "/", C: is the current drive,
// and the current directory of C: is the process's working directory. The
// environment variable TAVDRIVES adds drives (or replaces C:) as
// letter=folder pairs separated by ";":
//
//     TAVDRIVES="D=/srv/menus;E=/home/shared"
//
// Letters are case-insensitive; folders must be absolute host paths; pairs
// that are not of that form are ignored. A drive that is not mapped does not
// exist: selecting it changes nothing, names on it give status 3.
//
// Names: an optional drive letter and ":" selects the drive; "\" and "/"
// both separate; a name that does not start with a separator is relative to
// the current directory of its drive (every drive keeps its own); "." and
// ".." work as on DOS (".." in the root stays in the root). Each component
// matches the host directory's entries without regard to letter case (an
// exact match wins, else the first match in byte order); a component that
// does not exist keeps the spelling it was given, so a created file keeps the
// name it was created with. A name ends at its first NUL byte.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

constexpr int kDrives = 26;  // A: to Z:

void reset_drives();                                // the default mapping above, read afresh from TAVDRIVES and the working directory
void clear_drives();                                // no drive mapped, A: current (nothing exists until map_drive)
void map_drive(char letter, std::string_view host_folder);  // maps or re-maps a drive; its current directory becomes its root
void unmap_drive(char letter);                      // the drive no longer exists
bool drive_exists(int drive);                       // 0 for A
std::string drive_folder(int drive);                // the host folder behind a drive, "" when not mapped
void set_follow_process_dir(bool follow);           // true (default): changing the current drive's directory also chdir()s the process

std::string host_path(std::string_view dos_name);   // the host path the name stands for (need not exist; "X:" alone is X:'s current directory); "" when its drive does not exist
// A file a setting names: the host path as it stands when something is there,
// else the host path of the DOS name when something is there, else the name.
std::string file_host_path(std::string_view name);
std::string dos_path(std::string_view host_path);   // an absolute host path as "X:\dir\name" on the first drive (C: first) whose folder holds it; "" when none does

// The host folder that pc::private_temp_dir uses instead of the per-user
// default ($XDG_RUNTIME_DIR/tavlo or /tmp/tavlo-<uid>); "" restores it.
void set_private_temp_folder(std::string_view host_folder);

// While an object of this class lives, a name that is not in host_folder in
// exactly its spelling is looked up in one listing of the folder, read when
// the object is made and kept up to date with what this program creates,
// renames and deletes there, instead of reading the whole folder again for
// each such name. For a program that writes many files into one folder in
// one go (tavmenu writing a menu set, which would otherwise take time that
// grows with the square of their number): what other programs change there
// meanwhile is not seen. One listing at a time.
class FolderListing {
 public:
  explicit FolderListing(std::string_view host_folder);
  ~FolderListing();
  FolderListing(const FolderListing&) = delete;
  FolderListing& operator=(const FolderListing&) = delete;
};

// Where the numbers of temporary file names (pc::file_create_temp) come
// from: the system's random source, unless a test sets a function that
// gives them in a known order; nullptr restores the random source.
void set_temp_numbers(uint32_t (*next)());

}  // namespace host
