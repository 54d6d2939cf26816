// The drive table of the host DOS namespace and the walk from names to paths.
#include "platform/host/dos_names.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <set>
#include <unordered_map>

#include "core/chars.h"
#include "core/setting_names.h"
#include "platform/host/dos_walk.h"

namespace host {
namespace {

// Holds one process-wide table of drives and uses it to turn DOS names into host paths. Most code
// reaches it through table(), which runs reset() on first use; reset() and clear() take
// raw_table() instead, so setting up never calls itself. resolve() picks the drive, splits the
// name with apply_components() and matches it one folder at a time with match_entry(); host_path()
// hands out the result, and dos_path() goes the opposite way by folder prefix. match_entry() reads
// the host directory unless the single Listing is kept for that folder, and entry_added() and
// entry_removed() keep that copy current.
struct Drive {
  bool mapped = false;
  std::string folder;    // absolute, without a trailing "/" (except the root itself)
  detail::Parts current;
};

struct Table {
  bool ready = false;
  std::array<Drive, kDrives> drives;
  int current = 0;
  bool follow = true;
  std::string temp_override;
};

Table& table();

Table& raw_table() {
  static Table t;
  return t;
}

// The table, set up with the default mapping on first use.
Table& table() {
  Table& t = raw_table();
  if (!t.ready) reset_drives();
  return t;
}

bool is_separator(char c) { return c == '\\' || c == '/'; }

using core::lower;
using core::same_letters;

int drive_of_letter(char letter) {
  char c = lower(letter);
  return (c >= 'a' && c <= 'z') ? c - 'a' : -1;
}

// At least one character stays, so "/srv//" becomes "/srv" but "//" becomes "/".
std::string trim_folder(std::string_view folder) {
  std::string f(folder);
  while (f.size() > 1 && f.back() == '/') f.pop_back();
  return f;
}

std::string child(const std::string& dir, std::string_view name) {
  std::string p = dir;
  if (p.empty() || p.back() != '/') p += '/';
  p += name;
  return p;
}

std::string folded(std::string_view name) {
  std::string f(name);
  for (char& c : f) c = lower(c);
  return f;
}

bool has_letters(std::string_view name) {
  for (char c : name)
    if (lower(c) >= 'a' && lower(c) <= 'z') return true;
  return false;
}

// The names of the folder a FolderListing keeps, by their letters in small
// case; each with every spelling there, in byte order.
struct Listing {
  bool kept = false;
  std::string folder;
  std::unordered_map<std::string, std::set<std::string>> spellings;
};

Listing& listing() {
  static Listing l;
  return l;
}

// The host spelling of one component in dir: the exact name when it exists,
// else the first entry in byte order that differs only in letter case, else
// the name as given. A name without letters has no other spelling. Only a
// name that is not there sends the search through the folder: when the
// look-up fails otherwise (no search permission, not a folder, the I/O
// error of a share whose server is gone), the name stays as given and
// reached turns false, so that nothing more is asked below it; on a share
// that waits for a dead server, every question costs that wait.
std::string match_entry(const std::string& dir, const std::string& name, bool& reached) {
  struct stat st;
  if (lstat(child(dir, name).c_str(), &st) == 0) return name;
  if (errno != ENOENT) {
    reached = false;
    return name;
  }
  if (!has_letters(name)) return name;
  const Listing& kept = listing();
  if (kept.kept && kept.folder == dir) {
    auto it = kept.spellings.find(folded(name));
    return it == kept.spellings.end() || it->second.empty() ? name : *it->second.begin();
  }
  DIR* d = opendir(dir.c_str());
  if (!d) return name;
  std::string best;
  bool found = false;
  while (dirent* e = readdir(d)) {
    std::string_view entry(e->d_name);
    if (same_letters(entry, name) && (!found || entry < best)) {
      best = entry;
      found = true;
    }
  }
  closedir(d);
  return found ? best : name;
}

// Splits the components of s into parts, applying "." and ".." as DOS does.
// Gives the last component as typed, or "" when s ends in a separator, "."
// or "..".
std::string apply_components(std::string_view s, detail::Parts& parts) {
  std::string last;
  std::size_t i = 0;
  // The bound includes s.size(), so a trailing separator yields one more, empty component that
  // clears last: "a\b\" leaves the parts a and b and returns "".
  while (i <= s.size()) {
    std::size_t j = i;
    while (j < s.size() && !is_separator(s[j])) ++j;
    std::string_view comp = s.substr(i, j - i);
    last.clear();
    if (comp == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!comp.empty() && comp != ".") {
      parts.emplace_back(comp);
      last = comp;
    }
    i = j + 1;
  }
  return last;
}

void parse_tavdrives(Table& t) {
  const char* drives = std::getenv(core::setting::kTavDrives.data());
  if (!drives) return;
  std::string_view rest(drives);
  while (!rest.empty()) {
    std::size_t end = rest.find(';');
    std::string_view pair = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (pair.size() < 3 || pair[1] != '=' || pair[2] != '/') continue;
    int drive = drive_of_letter(pair[0]);
    if (drive < 0) continue;
    t.drives[drive].mapped = true;
    t.drives[drive].folder = trim_folder(pair.substr(2));
  }
}

// The working directory as parts below folder, or the root when it lies elsewhere.
detail::Parts cwd_below(const std::string& folder) {
  detail::Parts parts;
  char buf[4096];
  if (!getcwd(buf, sizeof buf)) return parts;
  std::string_view cwd(buf);
  if (folder != "/") {
    // The prefix must end at a "/" or at the end of cwd: with folder "/home/al", the directory
    // "/home/alice" does not lie below it.
    if (cwd.substr(0, folder.size()) != folder ||
        (cwd.size() > folder.size() && cwd[folder.size()] != '/'))
      return parts;
    cwd.remove_prefix(folder.size());
  }
  apply_components(cwd, parts);
  return parts;
}

}  // namespace

void reset_drives() {
  clear_drives();
  Table& t = raw_table();
  t.drives[2].mapped = true;
  t.drives[2].folder = "/";
  parse_tavdrives(t);
  t.current = 2;
  t.drives[2].current = cwd_below(t.drives[2].folder);
}

// Settings of the host side (process directory, private folder) stay.
void clear_drives() {
  Table& t = raw_table();
  bool follow = t.follow;
  std::string temp = t.temp_override;
  t = Table();
  t.ready = true;
  t.follow = follow;
  t.temp_override = temp;
}

void map_drive(char letter, std::string_view host_folder) {
  int drive = drive_of_letter(letter);
  if (drive < 0) return;
  Drive& d = table().drives[drive];
  d.mapped = true;
  d.folder = trim_folder(host_folder);
  d.current.clear();
}

void unmap_drive(char letter) {
  int drive = drive_of_letter(letter);
  if (drive >= 0) table().drives[drive] = Drive();
}

bool drive_exists(int drive) { return drive >= 0 && drive < kDrives && table().drives[drive].mapped; }

std::string drive_folder(int drive) { return drive_exists(drive) ? table().drives[drive].folder : std::string(); }

void set_follow_process_dir(bool follow) { table().follow = follow; }

std::string host_path(std::string_view dos_name) {
  detail::Resolved r = detail::resolve(dos_name);
  return r.drive_ok ? r.host : std::string();
}

std::string file_host_path(std::string_view name) {
  std::string path(name);
  struct stat st;
  if (stat(path.c_str(), &st) == 0) return path;
  std::string dos = host_path(name);
  return !dos.empty() && stat(dos.c_str(), &st) == 0 ? dos : path;
}

std::string dos_path(std::string_view host_path) {
  Table& t = table();
  std::string path = trim_folder(host_path);
  if (path.empty() || path[0] != '/') return std::string();
  std::array<int, kDrives> order;
  // C: is tried first, then A:, B:, D: and so on, so the lowest letter wins among the other drives
  // that hold the path.
  order[0] = 2;
  for (int i = 0, n = 1; i < kDrives; ++i)
    if (i != 2) order[n++] = i;
  for (int drive : order) {
    const Drive& d = t.drives[drive];
    if (!d.mapped) continue;
    std::string_view rest(path);
    // The root is exempt because cutting "/" off "/srv" would leave "srv", which the test for a
    // following "/" would reject.
    if (d.folder != "/") {
      if (rest.substr(0, d.folder.size()) != d.folder) continue;
      rest.remove_prefix(d.folder.size());
      if (!rest.empty() && rest[0] != '/') continue;
    }
    std::string out;
    out += static_cast<char>('A' + drive);
    out += ":\\";
    // While first is true, separators are dropped, since "X:\" already ends in one; the back()
    // test folds later runs. With D: on "/srv", "/srv/a//b" becomes "D:\a\b".
    bool first = true;
    for (char c : rest) {
      if (c == '/') {
        if (!first && out.back() != '\\') out += '\\';
        continue;
      }
      first = false;
      out += c;
    }
    return out;
  }
  return std::string();
}

void set_private_temp_folder(std::string_view host_folder) { table().temp_override = trim_folder(host_folder); }

FolderListing::FolderListing(std::string_view host_folder) {
  Listing& l = listing();
  // Stays false when the folder cannot be opened, and match_entry() then reads directories as
  // usual.
  l.kept = false;
  l.folder = trim_folder(host_folder);
  l.spellings.clear();
  DIR* d = opendir(l.folder.c_str());
  if (!d) return;
  while (dirent* e = readdir(d)) l.spellings[folded(e->d_name)].insert(e->d_name);
  closedir(d);
  l.kept = true;
}

FolderListing::~FolderListing() {
  listing().kept = false;
  listing().spellings.clear();
}

namespace detail {

std::string join(const std::string& folder, const Parts& parts, std::size_t count) {
  std::string p = folder;
  for (std::size_t i = 0; i < count && i < parts.size(); ++i) p = child(p, parts[i]);
  return p;
}

bool is_dir(const std::string& host) {
  struct stat st;
  return stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

Resolved resolve(std::string_view dos_name) {
  Table& t = table();
  Resolved r;
  std::size_t nul = dos_name.find('\0');
  if (nul != std::string_view::npos) dos_name = dos_name.substr(0, nul);
  r.drive = t.current;
  if (dos_name.size() >= 2 && dos_name[1] == ':') {
    r.drive = drive_of_letter(dos_name[0]);
    dos_name.remove_prefix(2);
  }
  if (!drive_exists(r.drive)) return r;
  r.drive_ok = true;
  const Drive& d = t.drives[r.drive];
  if (dos_name.empty() || !is_separator(dos_name[0])) r.parts = d.current;
  r.last_typed = apply_components(dos_name, r.parts);
  r.named = !r.last_typed.empty();
  std::string dir = d.folder;
  bool reached = true;
  for (std::size_t i = 0; i < r.parts.size(); ++i) {
    if (i + 1 == r.parts.size()) r.parent = dir;
    if (reached) r.parts[i] = match_entry(dir, r.parts[i], reached);
    dir = child(dir, r.parts[i]);
  }
  if (r.parts.empty()) r.parent = d.folder;
  r.host = dir;
  return r;
}

int current_drive() { return table().current; }

void set_current_drive(int drive) { table().current = drive; }

const Parts& current_parts(int drive) { return table().drives[drive].current; }

void set_current_parts(int drive, Parts parts) { table().drives[drive].current = std::move(parts); }

void entry_added(const std::string& folder, const std::string& name) {
  Listing& l = listing();
  if (l.kept && l.folder == folder) l.spellings[folded(name)].insert(name);
}

// Takes out this spelling alone; others that differ in letter case stay. The key may remain with
// an empty set, which match_entry() allows for.
void entry_removed(const std::string& folder, const std::string& name) {
  Listing& l = listing();
  if (l.kept && l.folder == folder) l.spellings[folded(name)].erase(name);
}

bool follows_process_dir() { return table().follow; }

std::string private_temp_override() { return table().temp_override; }

}  // namespace detail
}  // namespace host
