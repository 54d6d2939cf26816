// Menu files: 208 scrambled fixed-width field lines and two parent lines.
#include "menu/menufile.h"

#include "menu/scrambledlines.h"
#include "toolkit/files.h"
#include "toolkit/replace.h"

namespace menu {

char* MenuItem::field(int index) {
  switch (index) {
    case 0: return text.bytes;
    case 1: return description.bytes;
    case 2: return location.bytes;
    case 3: return command.bytes;
    case 4: return pause.bytes;
    case 5: return prompt.bytes;
    case 6: return parameter_prompt.bytes;
    default: return password.bytes;
  }
}

const char* MenuItem::field(int index) const { return const_cast<MenuItem*>(this)->field(index); }

std::string_view MenuItem::field_view(int index) const { return std::string_view(field(index), kFieldWidths[index]); }

void MenuItem::set_field(int index, std::string_view text) {
  char* bytes = field(index);
  const std::size_t width = kFieldWidths[index];
  const std::size_t n = text.size() < width ? text.size() : width;
  if (n) std::memcpy(bytes, text.data(), n);
  std::memset(bytes + n, ' ', width - n);
}

void MenuItem::clear() {
  for (int f = 0; f < kItemFields; ++f) std::memset(field(f), ' ', kFieldWidths[f]);
}

bool MenuItem::is_empty() const {
  for (int f = 0; f < kItemFields; ++f)
    for (char c : field_view(f))
      if (c != ' ') return false;
  return true;
}

bool MenuItem::is_submenu() const { return location.view().substr(0, kMenuMark.size()) == kMenuMark; }

void MenuTable::clear() {
  for (MenuItem& item : items) item.clear();
  parent_name.clear();
  parent_title.clear();
}

// A field line is cut or blank-padded to the field's width and then
// unscrambled as a whole, so a short line leaves high characters where it
// ended. A line that is missing altogether (the file ended early) leaves the
// field blank: the slot of a truncated file shows as empty instead of noise.
// A file that ends after its field lines has no parent link: both parent
// texts stay empty, and Esc from such a menu goes to the top menu.
pc::Status ReadMenuFile(std::string_view dos_name, MenuTable& table, std::string_view key) {
  table.clear();
  ScrambledLines reader;
  pc::Status status = reader.open(dos_name, kMenuFileMostBytes);
  if (status != pc::kOk) return status;
  core::Text line;
  for (MenuItem& item : table.items) {
    for (int f = 0; f < kItemFields; ++f) {
      if (!reader.next(line)) return reader.status();
      item.set_field(f, line.view());
      Scramble(item.field(f), kFieldWidths[f], key);
    }
  }
  if (reader.next(table.parent_name)) {
    Scramble(table.parent_name, key);
    if (reader.next(table.parent_title)) Scramble(table.parent_title, key);
  }
  return reader.status();
}

// The open refuses a file that the user may not read and one that is no
// regular file alike; find_first lists regular files only, so it tells the
// two apart.
std::string_view ReadFailure(std::string_view dos_name, int16_t status) {
  if (status == pc::kInvalidFormat) return "larger than a menu file can be";
  if (status == pc::kAccessDenied)
    return pc::find_first(dos_name, 0) == pc::kOk ? "permission denied" : "not a regular file";
  return tk::StatusName(status);
}

pc::Status ReadParentLink(std::string_view dos_name, std::string_view key, core::Text& parent_name,
                       core::Text& parent_title) {
  parent_name.clear();
  parent_title.clear();
  ScrambledLines reader;
  pc::Status status = reader.open(dos_name, kMenuFileMostBytes);
  if (status != pc::kOk) return status;
  core::Text line;
  for (int n = 0; n < kSlots * kItemFields; ++n)
    if (!reader.next(line)) return reader.status();
  if (reader.next(parent_name)) {
    Scramble(parent_name, key);
    if (reader.next(parent_title)) Scramble(parent_title, key);
  }
  return reader.status();
}

pc::Status WriteMenuLines(pc::FileHandle file, const void* content) {
  const MenuFileContent& menu = *static_cast<const MenuFileContent*>(content);
  char out_buffer[512];
  tk::LineBuffer out(file, out_buffer, sizeof out_buffer);
  char buffer[core::Text::kMax];
  for (const MenuItem& item : menu.table->items) {
    for (int f = 0; f < kItemFields; ++f) {
      std::size_t width = kFieldWidths[f];
      std::memcpy(buffer, item.field(f), width);
      Scramble(buffer, width, menu.key);
      out.line(std::string_view(buffer, width));
    }
  }
  const core::Text* parents[2] = {&menu.table->parent_name, &menu.table->parent_title};
  for (const core::Text* parent : parents) {
    core::Text scrambled = *parent;
    Scramble(scrambled, menu.key);
    out.line(scrambled.view());
  }
  return out.finish();
}

pc::Status WriteMenuFile(std::string_view dos_name, const MenuTable& table, std::string_view key) {
  const MenuFileContent content{&table, key};
  return tk::ReplaceFile(dos_name, pc::Access::Shared, WriteMenuLines, &content);
}

}  // namespace menu
