/*
 * Finds the host file that a program name stands for and tells kinds of programs apart by their
 * first bytes. find_program asks the DOS namespace when the name has a path part or the search is
 * Open, then, for a bare name, goes through the PATH folders in order and takes the first hit.
 * find_host_program walks the same folders, but accepts only what program_kind calls a host
 * program. Results are not kept here, so a later search reads PATH and the folders again.
 */
#include "platform/host/program_search.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "core/chars.h"
#include "platform/host/dos_names.h"
#include "platform/host/path_trust.h"
#include "platform/host/wildcard.h"
#include "platform/pc.h"

namespace host {
namespace {

// The order is the precedence within a folder: where LS.COM and LS.BAT both exist, LS.COM is
// found.
constexpr std::string_view kExtensions[] = {"COM", "EXE", "BAT"};

Found::Kind kind_of_extension(std::string_view ext) { return core::same_letters(ext, "BAT") ? Found::Batch : Found::Program; }

// A normal file in the DOS namespace (hidden files and directories do not count).
bool dos_file_exists(const std::string& dos_name) { return pc::find_first(dos_name, 0) == 0; }

bool is_regular(const std::string& host) {
  struct stat st;
  // stat follows links, so a link to a regular file counts as one.
  return ::stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string in_folder(std::string folder, std::string_view name) {
  // back() needs a folder that is not empty; path_folders yields only those that begin with "/".
  if (folder.back() != '/') folder += '/';
  return folder + std::string(name);
}

// The entries of a host folder, read once per PATH folder.
std::vector<std::string> folder_entries(const std::string& folder) {
  std::vector<std::string> names;
  DIR* d = ::opendir(folder.c_str());
  // A folder that cannot be opened counts as empty, so the search goes on with the next one.
  if (d == nullptr) return names;
  while (dirent* e = ::readdir(d)) names.emplace_back(e->d_name);
  ::closedir(d);
  return names;
}

// NAME.COM, NAME.EXE, NAME.BAT in any letter case, then NAME as it stands.
Found look_in_host_folder(const std::string& folder, std::string_view name) {
  std::vector<std::string> entries = folder_entries(folder);
  std::string_view stem = name_stem(name);
  for (std::string_view ext : kExtensions) {
    std::string wanted = std::string(stem) + "." + std::string(ext);
    for (const std::string& e : entries)
      if (core::same_letters(e, wanted) && is_regular(in_folder(folder, e))) return {kind_of_extension(ext), in_folder(folder, e)};
  }
  // Host commands without an ending, such as "ls", are found here, with the letter case as given.
  std::string bare = in_folder(folder, name);
  if (is_regular(bare)) return {Found::Program, bare};
  return {};
}

// The same through the DOS namespace, for a name as it stands.
Found look_as_named(std::string_view name) {
  std::string_view stem = name_stem(name);
  for (std::string_view ext : kExtensions) {
    std::string candidate = std::string(stem) + "." + std::string(ext);
    if (dos_file_exists(candidate)) return {kind_of_extension(ext), host::host_path(candidate)};
  }
  std::string bare(name);
  if (dos_file_exists(bare)) return {Found::Program, host::host_path(bare)};
  return {};
}

}  // namespace

std::vector<std::string> path_folders() {
  const char* value = std::getenv("PATH");
  // An unset PATH takes the fallback; one that is set but empty gives no folders.
  std::string_view rest = value ? std::string_view(value) : kFallbackPath;
  std::vector<std::string> folders;
  while (!rest.empty()) {
    std::size_t colon = rest.find(':');
    std::string_view folder = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    // Empty and relative entries depend on the current folder and are dropped: "/bin::x:/usr/bin"
    // gives /bin and /usr/bin.
    if (!folder.empty() && folder.front() == '/') folders.emplace_back(folder);
  }
  return folders;
}

ProgramKind program_kind(const std::string& host_path) {
  // O_NONBLOCK keeps the open from waiting for a FIFO's writer, and O_NOCTTY keeps a terminal from
  // becoming the controlling one; what the file is becomes known only at fstat.
  int fd = ::open(host_path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return ProgramKind::Foreign;
  struct stat st;
  unsigned char head[4] = {0, 0, 0, 0};
  ssize_t got = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? ::read(fd, head, sizeof head) : -1;
  ::close(fd);
  if (got < 0) return ProgramKind::Foreign;
  if (got >= 2 && ((head[0] == 'M' && head[1] == 'Z') || (head[0] == 'Z' && head[1] == 'M'))) return ProgramKind::Dos;
  // The literal is in two parts because the E would otherwise be read as one more hex digit of
  // \x7f.
  bool elf = got == 4 && std::memcmp(head, "\x7f" "ELF", 4) == 0;
  bool script = got >= 2 && head[0] == '#' && head[1] == '!';
  // Without execute permission an ELF file or script falls through to the test of its name.
  if ((elf || script) && ::access(host_path.c_str(), X_OK) == 0) return ProgramKind::Host;
  std::size_t dot = host_path.rfind('.');
  // A COM file has no signature, so its name decides; a dot four characters from the end leaves
  // exactly three for the ending.
  if (dot != std::string::npos && host_path.size() - dot == 4 && core::same_letters(std::string_view(host_path).substr(dot + 1), "COM"))
    return ProgramKind::Dos;
  return ProgramKind::Foreign;
}

bool host_executable(const std::string& host_path) { return program_kind(host_path) == ProgramKind::Host; }

std::string find_host_program(std::string_view name) {
  if (name.empty()) return {};
  // A name with a slash is given back as it stands, whether or not such a file exists.
  if (name.find('/') != std::string_view::npos) return std::string(name);
  for (const std::string& folder : path_folders()) {
    std::string candidate = in_folder(folder, name);
    if (host_executable(candidate)) return candidate;
  }
  return {};
}

std::string_view name_stem(std::string_view name) {
  std::size_t last_sep = name.find_last_of("\\/:");
  std::size_t start = last_sep == std::string_view::npos ? 0 : last_sep + 1;
  std::size_t dot = name.rfind('.');
  // Only a dot in the last part counts, with at most three characters after it: "C:\A.B\LS.BAT"
  // gives "C:\A.B\LS", while "A.B\LS" and "READ.HTML" stay whole. The result points into name and
  // lives no longer than its characters.
  if (dot != std::string_view::npos && dot >= start && name.size() - dot <= 4) return name.substr(0, dot);
  return name;
}

Found find_program(std::string_view name, Search search) {
  if (name.empty() || host::has_wildcards(name)) return {};
  std::string_view stem = name_stem(name);
  // Refuses a name that is only a place or an ending, such as "C:\" or ".BAT".
  if (stem.empty() || stem.back() == '\\' || stem.back() == '/' || stem.back() == ':') return {};
  bool has_path_part = name.find_first_of("\\/:") != std::string_view::npos;
  if (has_path_part || search == Search::Open) {
    Found found = look_as_named(name);
    // With a path part this answer is final even when nothing was found; PATH serves bare names
    // only.
    if (found.kind != Found::None || has_path_part) return found;
  }
  for (const std::string& folder : path_folders()) {
    // A folder that cannot be examined also gives a reason, so a Locked search skips it just like
    // one the user could replace.
    if (search == Search::Locked && !host::path_trust::refusal(folder, host::path_trust::Rule::UserCannotReplace).empty()) continue;
    Found found = look_in_host_folder(folder, name);
    if (found.kind != Found::None) return found;
  }
  return {};
}

}  // namespace host
