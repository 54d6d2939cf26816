// The menu-file reader and the shell's loader on any bytes as MAIN.MNU.
//
// What the reader makes of a file is written back and read again, which
// must give the same table, unless a written field byte itself scrambled
// to a CR (a text of code 128 or more can): the format cannot hold that.
// Then the whole shell starts on the file, moves, opens what is there
// (a sub-menu named by the file, or a launch), goes back and ends.
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/headless/headless.h"
#include "tests/fuzz/shell_machine.h"

namespace {

constexpr std::string_view kMain = "C:\\MENUS\\MAIN.MNU";
constexpr std::string_view kCopy = "C:\\MENUS\\COPY.MNU";

bool SameTable(const menu::MenuTable& a, const menu::MenuTable& b) {
  for (int slot = 0; slot < menu::kSlots; ++slot)
    for (int field = 0; field < menu::kItemFields; ++field)
      if (std::memcmp(a.items[slot].field(field), b.items[slot].field(field), menu::kFieldWidths[field]) != 0)
        return false;
  return a.parent_name == b.parent_name && a.parent_title == b.parent_title;
}

std::string HostBytes(std::string_view dos_name) {
  std::string bytes;
  std::FILE* file = std::fopen(headless::host_path(dos_name).c_str(), "rb");
  if (!file) std::abort();
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, file)) > 0) bytes.append(buf, n);
  std::fclose(file);
  return bytes;
}

void CheckRoundTrip() {
  menu::MenuTable read, again;
  if (menu::ReadMenuFile(kMain, read, fuzz::SystemKey()) != pc::kOk) std::abort();
  fuzz::WriteMenu(kCopy, read);
  std::string written = HostBytes(kCopy);
  std::size_t line_ends = 0;
  for (char c : written) line_ends += c == '\r';
  if (line_ends != menu::kMenuLines) return;
  if (menu::ReadMenuFile(kCopy, again, fuzz::SystemKey()) != pc::kOk) std::abort();
  if (!SameTable(read, again)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::FreshInstallation();
  fuzz::WriteBytes(kMain, std::string_view(reinterpret_cast<const char*>(data), size));
  CheckRoundTrip();
  fuzz::RunShellWithKeys({fuzz::kDown, fuzz::kEnter, fuzz::kEsc, fuzz::kEnter});
  return 0;
}
