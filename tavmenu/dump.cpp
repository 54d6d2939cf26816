/*
 * Turns loaded menus back into text in two forms. The readable form writes one TOML table per menu
 * and one entry table per filled slot, leaving out empty fields and titles the shell would show
 * anyway. Flag values and prompts that do not fit its keys are kept as TOML comments, so a reader
 * still sees them. The raw form sets the decoded fields beside the line lengths counted in the
 * file's bytes.
 */
#include "tavmenu/dump.h"

#include <cstdio>

#include "menu/menurules.h"
#include "tavmenu/files.h"
#include "tavmenu/model.h"
#include "tavmenu/text.h"

namespace tavmenu {
namespace {

std::string field(const menu::MenuItem& item, int f) { return std::string(item.field_view(f)); }

// The command holds a file name, so the menu name is turned into one before the two are compared.
bool opens(const menu::MenuItem& item, const std::string& name) {
  return item.is_submenu() && same_name(field(item, kCommand), menu_file(name));
}

// The key of a menu table: bare when TOML allows it, else quoted.
std::string table_key(const std::string& name) {
  // TOOLS passes as a bare key; a name such as A&B fails at the ampersand and is quoted.
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
      return toml_string(name);
  return name;
}

// The title the menu was compiled with, when its sub-menus among the menus tell it.
std::string known_title(const std::vector<LoadedMenu>& menus, const LoadedMenu& menu, bool& known) {
  // A menu does not store its own title; its sub-menus do, in their parent title line. The first
  // match decides, and a menu that names itself as parent is skipped.
  for (const LoadedMenu& child : menus)
    if (&child != &menu && same_name(child.table.parent_name.view(), menu_file(menu.name))) {
      known = true;
      return std::string(child.table.parent_title.view());
    }
  known = false;
  return "";
}

// The title the shell shows for the menu without being told: the top menu's
// own, or the text of an entry that opens it.
std::string shown_title(const std::vector<LoadedMenu>& menus, const LoadedMenu& menu, bool& known) {
  // known tells an empty title that was found from no title at all, as both return an empty
  // string.
  known = true;
  if (menu.name == kTopMenu) return std::string(kTopTitle);
  for (const LoadedMenu& parent : menus)
    for (const menu::MenuItem& item : parent.table.items)
      if (opens(item, menu.name)) return trim(field(item, kText));
  known = false;
  return "";
}

void put(std::string& out, const char* key, const std::string& value) {
  out += key;
  out += " = ";
  out += toml_string(value);
  out += '\n';
}

// Values lose their trailing padding but keep leading blanks. The blank line comes first, which
// sets the entry apart from whatever was written before it.
void dump_entry(std::string& out, const std::string& menu, int slot, const menu::MenuItem& item) {
  out += "\n[[menu." + table_key(menu) + ".entry]]\n";
  put(out, "letter", std::string(1, static_cast<char>('A' + slot)));
  auto text_of = [&](int f) { return trim_right(field(item, f)); };
  if (!text_of(kText).empty()) put(out, "text", text_of(kText));
  if (!text_of(kDescription).empty()) put(out, "description", text_of(kDescription));
  std::string command = text_of(kCommand);
  if (item.is_submenu()) {
    std::string file = trim(command);
    // The last four characters are the extension: TOOLS.MNU has nine, which leaves TOOLS. A name
    // of four or fewer gives an empty base.
    std::string base = file.size() > 4 ? file.substr(0, file.size() - 4) : "";
    if (has_menu_extension(file) && menu::IsDosBaseName(base)) {
      put(out, "submenu", to_upper(base));
    } else {
      out += "# a sub-menu entry whose file is not NAME.MNU; tavmenu cannot write it this way\n";
      put(out, "location", text_of(kLocation));
      put(out, "command", command);
    }
  } else {
    if (!text_of(kLocation).empty()) put(out, "location", text_of(kLocation));
    if (!command.empty()) put(out, "command", command);
  }
  // The flags are taken untrimmed, because a single blank is the ordinary unset value and writes
  // nothing, while other characters are worth showing.
  const std::string pause = field(item, kPause), prompt = field(item, kPrompt);
  if (pause == "Y")
    out += "pause = true\n";
  else if (pause != " ")
    out += "pause = false  # stored as " + toml_string(pause) + ", and only \"Y\" means yes\n";
  const std::string parameter_prompt = text_of(kParameterPrompt);
  // The flag and its text share one key: with the flag set, prompt is true when there is no text
  // and otherwise the text itself. Text without the flag goes into a comment, since writing the
  // key would turn the flag on.
  if (prompt == "Y") {
    if (parameter_prompt.empty())
      out += "prompt = true\n";
    else
      put(out, "prompt", parameter_prompt);
  } else {
    if (prompt != " ") out += "# prompt flag stored as " + toml_string(prompt) + ", and only \"Y\" means yes\n";
    if (!parameter_prompt.empty())
      out += "# parameter prompt stored without the prompt flag: " + toml_string(parameter_prompt) + "\n";
  }
  if (!text_of(kPassword).empty()) put(out, "password", text_of(kPassword));
}

}  // namespace

std::string DumpText(const std::vector<LoadedMenu>& menus) {
  std::string out;
  for (const LoadedMenu& menu : menus) {
    if (!out.empty()) out += '\n';
    out += "# " + menu.file + ": parent " + toml_string(std::string(menu.table.parent_name.view())) +
           ", parent title " + toml_string(std::string(menu.table.parent_title.view())) + "\n";
    out += "[menu." + table_key(menu.name) + "]\n";
    bool stored_known = false, shown_known = false;
    std::string stored = known_title(menus, menu, stored_known);
    std::string shown = shown_title(menus, menu, shown_known);
    // A title is written when the sub-menus tell it and the shell would not show the same. If the
    // opening entry reads Tools and the sub-menus store Tools, nothing is written; if they store
    // My tools, that is.
    if (stored_known && (!shown_known || stored != shown)) put(out, "title", stored);
    for (int slot = 0; slot < menu::kSlots; ++slot)
      if (!menu.table.items[slot].is_empty()) dump_entry(out, menu.name, slot, menu.table.items[slot]);
  }
  return out;
}

// bytes must come from the same file as menu.table, because the lengths are counted in the one and
// the fields are printed from the other.
std::string DumpRaw(const LoadedMenu& menu, const std::string& bytes) {
  bool last_ended = true;
  std::vector<std::string> lines = SplitLines(bytes, last_ended);
  std::string out = "# " + menu.file + ": " + std::to_string(lines.size()) + " lines" +
                    (last_ended ? "" : ", the last without its line end") + "\n";
  // Gives "none" for a line the file does not have, which keeps it apart from an empty line, shown
  // as 0.
  auto stored = [&](std::size_t line) {
    return line < lines.size() ? std::to_string(lines[line].size()) : std::string("none");
  };
  char row[64];
  for (int slot = 0; slot < menu::kSlots; ++slot) {
    for (int f = 0; f < menu::kItemFields; ++f) {
      std::size_t line = static_cast<std::size_t>(slot * menu::kItemFields + f);
      // The letter stands on the slot's first row only. A line of 12 bytes in a field 30 wide
      // prints as 12/30.
      std::snprintf(row, sizeof row, "%c %-17s %4s/%-2d ", f == 0 ? 'A' + slot : ' ', std::string(kFieldNames[f]).c_str(),
                    stored(line).c_str(), menu::kFieldWidths[f]);
      out += row;
      out += "|" + visible(field(menu.table.items[slot], f)) + "|\n";
    }
  }
  const std::size_t parent_line = menu::kSlots * menu::kItemFields;
  // The four blanks after the length take the place of the slash, the two-digit width and the
  // space in the rows above, so the bars line up.
  std::snprintf(row, sizeof row, "  %-17s %4s    ", "parent name", stored(parent_line).c_str());
  out += row;
  out += "|" + visible(menu.table.parent_name.view()) + "|\n";
  std::snprintf(row, sizeof row, "  %-17s %4s    ", "parent title", stored(parent_line + 1).c_str());
  out += row;
  out += "|" + visible(menu.table.parent_title.view()) + "|\n";
  return out;
}

}  // namespace tavmenu
