/*
 * Finds the file that a command name stands for. The name is tried first in the DOS namespace,
 * with each known extension and then as written, and only a name without a folder or drive goes on
 * to the PATH folders in their order. The first hit ends the search, and the result carries the
 * host path with its kind; a kind of None means nothing was found.
 */
#include "command/search.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>
#include <vector>

#include "command/words.h"
#include "platform/host/dos_names.h"
#include "platform/host/wildcard.h"
#include "platform/pc.h"

namespace cmd {
namespace {

// The order is the precedence: within one folder a COM file wins over an EXE, and that over a BAT.
constexpr std::string_view kExtensions[] = {"COM", "EXE", "BAT"};

FoundProgram::Kind kind_of_extension(std::string_view ext) {
  return same_text(ext, "BAT") ? FoundProgram::Batch : FoundProgram::Program;
}

// A normal file in the DOS namespace (hidden files and directories do not count).
bool dos_file_exists(const std::string& dos_name) { return pc::find_first(dos_name, 0) == pc::kOk; }

bool is_regular(const std::string& host) {
  struct stat st;
  return ::stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The entries of a host folder, read once per PATH folder.
std::vector<std::string> folder_entries(const std::string& folder) {
  std::vector<std::string> names;
  DIR* d = ::opendir(folder.c_str());
  // A folder that cannot be opened counts as empty, so one bad PATH entry does not end the search.
  if (d == nullptr) return names;
  while (dirent* e = ::readdir(d)) names.emplace_back(e->d_name);
  ::closedir(d);
  return names;
}

FoundProgram look_in_host_folder(const std::string& folder, std::string_view name) {
  std::vector<std::string> entries = folder_entries(folder);
  std::string base = folder;
  if (base.empty() || base.back() != '/') base += '/';
  std::string_view stem = name_stem(name);
  for (std::string_view ext : kExtensions) {
    std::string wanted = std::string(stem) + "." + std::string(ext);
    for (const std::string& e : entries) {
      // Comparing against the entries lets a name match whatever letter case the host file has;
      // the path returned keeps the spelling found on disk.
      if (same_text(e, wanted) && is_regular(base + e)) return {kind_of_extension(ext), base + e};
    }
  }
  std::string bare = base + std::string(name);
  if (is_regular(bare)) return {FoundProgram::Program, bare};
  return {};
}

}  // namespace

std::string_view name_stem(std::string_view name) {
  std::size_t last_sep = name.find_last_of("\\/:");
  std::size_t start = last_sep == std::string_view::npos ? 0 : last_sep + 1;
  std::size_t dot = name.rfind('.');
  // Only an ending of up to three characters in the last path part is cut: "RUN.BAT" gives "RUN",
  // while "a.conf" stays whole because five characters remain from the dot. In "C:\A.B\RUN" the
  // dot lies before start and is left alone.
  if (dot != std::string_view::npos && dot >= start && name.size() - dot <= 4) return name.substr(0, dot);
  return name;
}

FoundProgram find_program(std::string_view name) {
  if (name.empty() || dos_names::has_wildcards(name)) return {};
  std::string_view stem = name_stem(name);
  // With nothing after the last separator, adding an extension would make names such as "\.COM".
  if (stem.empty() || stem.back() == '\\' || stem.back() == '/' || stem.back() == ':') return {};
  for (std::string_view ext : kExtensions) {
    std::string candidate = std::string(stem) + "." + std::string(ext);
    if (dos_file_exists(candidate)) return {kind_of_extension(ext), dos_names::host_path(candidate)};
  }
  std::string bare(name);
  if (dos_file_exists(bare)) return {FoundProgram::Program, dos_names::host_path(bare)};

  bool has_path_part = name.find_first_of("\\/:") != std::string_view::npos;
  if (has_path_part) return {};
  const char* path = std::getenv("PATH");
  if (path == nullptr) return {};
  std::string_view rest(path);
  while (!rest.empty()) {
    std::size_t colon = rest.find(':');
    std::string_view folder = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    // An empty entry, as in "/bin::/usr/bin", is skipped and does not stand for the current
    // directory.
    if (folder.empty()) continue;
    FoundProgram found = look_in_host_folder(std::string(folder), name);
    if (found.kind != FoundProgram::None) return found;
  }
  return {};
}

}  // namespace cmd
