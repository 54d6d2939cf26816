#include "tools/tavmenu_files.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/host/dos_names.h"
#include "platform/pc.h"
#include "toolkit/files.h"
#include "tools/tavmenu_text.h"

namespace tavmenu {

void SetUpNames() {
  // Clearing has to come first, or it would drop the C: mapping as well.
  dos_names::clear();
  dos_names::map_drive('C', "/");
}

std::string DosName(const std::string& host_path) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(host_path, ec);
  if (ec) return "";
  std::string dos = dos_names::dos_path(absolute.lexically_normal().string());
  while (dos.size() > 3 && dos.back() == '\\') dos.pop_back();
  return dos;
}

std::string StatusText(int16_t status) {
  const std::string_view text = tk::StatusText(status);
  return text.empty() ? "DOS error " + std::to_string(status) : std::string(text);
}

std::string Join(const std::string& dos_dir, std::string_view file) {
  if (!dos_dir.empty() && dos_dir.back() == '\\') return dos_dir + std::string(file);
  return dos_dir + "\\" + std::string(file);
}

bool WriteMenuSet(const MenuSet& set, const std::string& dos_dir, std::string_view key, std::string& error) {
  std::vector<std::string> temps;
  auto remove_temps = [&] {
    for (const std::string& t : temps) pc::file_delete(t);
  };
  // Temporary names are eight hex digits counting up from the low 20 bits of
  // the process id times 4096: distinct for every menu of the set however
  // many, and apart from another tavmenu's while both sets are below 4096.
  const uint32_t first = static_cast<uint32_t>(getpid()) << 12;
  for (std::size_t i = 0; i < set.menus.size(); ++i) {
    char base[16];
    std::snprintf(base, sizeof base, "%08X.$$$", static_cast<unsigned>(first + static_cast<uint32_t>(i)));
    std::string temp = Join(dos_dir, base);
    temps.push_back(temp);
    int16_t status = shell::WriteMenuFile(temp, set.menus[i].table, key);
    if (status != 0) {
      error = "cannot write " + menu_file(set.menus[i].name) + " (" + StatusText(status) + "); nothing replaced";
      remove_temps();
      return false;
    }
  }
  for (std::size_t i = 0; i < set.menus.size(); ++i) {
    int16_t status = pc::file_rename(temps[i], Join(dos_dir, menu_file(set.menus[i].name)));
    if (status != 0) {
      error = "cannot replace " + menu_file(set.menus[i].name) + " (" + StatusText(status) + ")";
      if (i) error += "; the menus before it were replaced";
      temps.erase(temps.begin(), temps.begin() + static_cast<std::ptrdiff_t>(i));
      remove_temps();
      return false;
    }
  }
  return true;
}

int16_t ReadBytes(const std::string& dos_name, std::string& bytes) {
  bytes.clear();
  pc::FileHandle handle;
  int16_t status = pc::file_open_read(dos_name, handle);
  if (status != 0) return status;
  char buffer[4096];
  for (;;) {
    uint16_t got = 0;
    status = pc::file_read(handle, buffer, sizeof buffer, got);
    if (status != 0 || got == 0) break;
    bytes.append(buffer, got);
  }
  pc::file_close(handle);
  return status;
}

bool ListMenuFiles(const std::string& host_dir, std::vector<std::string>& files) {
  files.clear();
  std::error_code ec;
  std::filesystem::directory_iterator it(host_dir, ec);
  if (ec) return false;
  for (const auto& entry : it) {
    std::string name = entry.path().filename().string();
    if (has_menu_extension(name) && entry.is_regular_file(ec)) files.push_back(name);
  }
  std::sort(files.begin(), files.end());
  return true;
}

}  // namespace tavmenu

namespace tavmenu {

std::vector<std::string> SplitLines(const std::string& bytes, bool& last_ended) {
  std::vector<std::string> lines;
  last_ended = true;
  std::size_t start = 0;
  while (start < bytes.size()) {
    // "A\r\nB\nC" gives A, B and C with last_ended false. "A\n" gives one line, with no empty one
    // after it, and empty input gives no lines with last_ended true.
    std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(start));
      last_ended = false;
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 1;
    if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n') ++start;
  }
  return lines;
}

}  // namespace tavmenu
