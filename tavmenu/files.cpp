/*
 * Turns host paths into DOS names and does the tool's file work through the pc layer under those
 * names. SetUpNames lays down the drive map first, then DosName gives the names that ReadBytes and
 * WriteMenuSet take. ListMenuFiles stays with host paths, and SplitLines touches no file: it cuts
 * up bytes already in memory.
 */
#include "tavmenu/files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/host/dos_names.h"
#include "platform/host/failure.h"
#include "platform/pc.h"
#include "tavmenu/text.h"
#include "toolkit/files.h"
#include "toolkit/replace.h"

namespace tavmenu {

void SetUpNames() {
  host::clear_drives();
  host::map_drive('C', "/");
}

std::string DosName(const std::string& host_path) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(host_path, ec);
  if (ec) return "";
  std::string dos = host::dos_path(absolute.lexically_normal().string());
  while (dos.size() > 3 && dos.back() == '\\') dos.pop_back();
  return dos;
}

std::string StatusText(int16_t status) {
  core::Text text;
  tk::AppendStatusText(status, text);
  return std::string(text.view());
}

std::string ReadFailure(const std::string& host_path, int16_t status) {
  const std::string_view reason = menu::ReadFailure(DosName(host_path), status);
  return reason.empty() ? StatusText(status) : std::string(reason);
}

std::string Join(const std::string& dos_dir, std::string_view file) {
  if (!dos_dir.empty() && dos_dir.back() == '\\') return dos_dir + std::string(file);
  return dos_dir + "\\" + std::string(file);
}

// The folder is listed once for the whole set: looking each new name up
// in it afresh would make the time grow with the square of the menus.
bool WriteMenuSet(const MenuSet& set, const std::string& dos_dir, std::string_view key, std::string* error) {
  const host::FolderListing listing(host::host_path(dos_dir));
  std::vector<std::string> temps;
  // temps[i] belongs to set.menus[i]. The results of the deletes are dropped because the caller is
  // already reporting an earlier failure.
  auto remove_temps = [&](std::size_t from) {
    for (std::size_t i = from; i < temps.size(); ++i) static_cast<void>(pc::file_delete(temps[i]));
  };
  for (const Menu& menu : set.menus) {
    const menu::MenuFileContent content{&menu.table, key};
    core::Text temp;
    int16_t status =
        tk::WriteTempFile(Join(dos_dir, menu_file(menu.name)), pc::Access::Shared, menu::WriteMenuLines, &content, temp);
    if (status != pc::kOk) {
      remove_temps(0);
      return host::failed(error,
                          "cannot write " + menu_file(menu.name) + " (" + StatusText(status) + "); nothing replaced");
    }
    temps.emplace_back(temp.view());
  }
  // Starts once all the temporary files exist. If the rename of menu i fails, those before it have
  // already lost their temporary names, so removal begins at i.
  for (std::size_t i = 0; i < set.menus.size(); ++i) {
    const std::string file = menu_file(set.menus[i].name);
    pc::Status status = pc::file_rename(temps[i], Join(dos_dir, file));
    if (status != pc::kOk) {
      remove_temps(i);
      return host::failed(error, "cannot replace " + file + " (" + StatusText(status) + ")" +
                                     (i ? "; the menus before it were replaced" : ""));
    }
  }
  return true;
}

pc::Status ReadBytes(const std::string& dos_name, std::string& bytes) {
  constexpr std::size_t kMostStored = menu::kMenuFileMostBytes + menu::kMenuLines;
  bytes.clear();
  pc::FileHandle handle;
  pc::Status status = pc::file_open_read(dos_name, handle);
  if (status != pc::kOk) return status;
  char buffer[4096];
  while (bytes.size() < kMostStored) {
    uint16_t got = 0;
    // At most 4096, so the cast to uint16_t below loses nothing, and the last read shrinks to end
    // exactly at kMostStored.
    const std::size_t want = std::min(sizeof buffer, kMostStored - bytes.size());
    status = pc::file_read(handle, buffer, static_cast<uint16_t>(want), got);
    if (status != pc::kOk || got == 0) break;
    bytes.append(buffer, got);
  }
  static_cast<void>(pc::file_close(handle));  // only read
  return status;
}

bool ListMenuFiles(const std::string& host_dir, std::vector<std::string>& files) {
  files.clear();
  std::error_code ec;
  std::filesystem::directory_iterator it(host_dir, ec);
  if (ec) return false;
  for (const auto& entry : it) {
    std::string name = entry.path().filename().string();
    if (has_menu_extension(name)) files.push_back(name);
  }
  // Directory iteration has no defined order, so sorting keeps results the same from run to run.
  std::sort(files.begin(), files.end());
  return true;
}

}  // namespace tavmenu

namespace tavmenu {

// Empty input gives no lines and leaves last_ended true. "A\r\nB" gives A and B with last_ended
// false; "A\r\r\n" gives A and an empty line, since a second CR ends a line of its own.
std::vector<std::string> SplitLines(const std::string& bytes, bool& last_ended) {
  std::vector<std::string> lines;
  last_ended = true;
  std::size_t start = 0;
  while (start < bytes.size()) {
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
