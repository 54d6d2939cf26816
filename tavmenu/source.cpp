/*
 * Compiles the TOML text of a menu set into the tables that are written to disk. Compiler::run
 * goes through stages: a character check, the TOML parse, read_menus for menus and their entries,
 * link_menus for the parent links, and build for the finished tables. Problems gather in found_
 * with their positions, and a later stage starts only when it is empty, so it can rely on what
 * earlier ones checked. Entry keys are dispatched through the kEntryKeys table, and place_entries
 * gives slots to the entries of a menu as soon as that menu is read.
 */
#include "tavmenu/source.h"

// Header-only use: Debian ships the header as toml.h, upstream as toml.hpp.
#if __has_include(<toml++/toml.hpp>)
#include <toml++/toml.hpp>
#else
#include <toml++/toml.h>
#endif

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>

#include "menu/menurules.h"
#include "tavmenu/characters.h"
#include "tavmenu/text.h"

namespace tavmenu {
namespace {

using menu::MenuItem;

// One entry as written in the source, before its slot is known.
struct EntrySource {
  toml::source_position at{};       // the entry's table
  MenuItem item{};                  // fields filled from the keys
  // Stays empty for an entry without a letter until place_entries chooses a slot; build
  // dereferences it without a test.
  std::optional<int> slot;          // 0 to 25 when "letter" was given
  toml::source_position letter_at{};
  // Kept in upper case to match the keys of index_. Being non-empty is what marks the entry as one
  // that opens a sub-menu.
  std::string submenu;              // menu name when the entry opens a sub-menu
  toml::source_position submenu_at{};
};

// One menu as written in the source.
struct MenuSource {
  std::string name;
  toml::source_position at{};
  std::optional<std::string> title;
  toml::source_position title_at{};
  std::vector<EntrySource> entries;
  // The offset by one lets zero mean free: if entries[2] takes slot B, entry_of_slot[1] is 3.
  std::array<int, menu::kSlots> entry_of_slot{};  // index into entries + 1; 0 for an empty slot
};

// Holds the state of a single compilation and is meant for one run followed by report. Nothing
// resets found_, menus_, index_ or parent_, so a second source needs a new object.
class Compiler {
 public:
  explicit Compiler(std::string_view source_name) : source_name_(source_name) {}

  bool run(std::string_view text, MenuSet& set);
  void report(std::vector<std::string>& errors);  // the messages in source order

 private:
  bool ok() const { return found_.empty(); }  // nothing reported so far
  // Records the problem and returns, so reading continues and one run can report several mistakes.
  void error(const toml::source_position& at, const std::string& message) { found_.emplace_back(at, message); }
  void read_menus(const toml::table& root);
  void read_menu(const std::string& name, const toml::key& key, const toml::node& node);
  void read_entry(MenuSource& menu, const toml::node& node);

  // One entry while its keys are read: what the location's drive and dir
  // keys gave, and where the location keys stood.
  struct EntryDraft {
    EntrySource entry;
    std::string drive, dir;
    // Set when the key is present, even if its value was rejected. The check for conflicting keys
    // therefore looks at what was written, not at what was accepted.
    std::optional<toml::source_position> location_at, drive_at, dir_at;
  };
  // Nested in the class so that its table can point to the private read methods.
  struct EntryKey;
  static const EntryKey kEntryKeys[];
  static std::string known_entry_keys();  // "letter, text, ...": the keys an entry may have
  bool read_key_text(const EntryKey& def, const toml::key& key, const toml::node& value, std::string& out);
  void read_letter(EntryDraft& draft, const EntryKey& def, const toml::key& key, const toml::node& value);
  void read_field(EntryDraft& draft, const EntryKey& def, const toml::key& key, const toml::node& value);
  void read_location(EntryDraft& draft, const EntryKey& def, const toml::key& key, const toml::node& value);
  void read_drive(EntryDraft& draft, const EntryKey& def, const toml::key& key, const toml::node& value);
  void read_dir(EntryDraft& draft, const EntryKey& def, const toml::key& key, const toml::node& value);
  void read_pause(EntryDraft& draft, const EntryKey& def, const toml::key& key, const toml::node& value);
  void read_prompt(EntryDraft& draft, const EntryKey& def, const toml::key& key, const toml::node& value);
  void read_submenu(EntryDraft& draft, const EntryKey& def, const toml::key& key, const toml::node& value);
  bool read_text(const toml::key& key, const toml::node& node, std::size_t width, const char* field,
                 menu::FieldIndex rules, std::string& out);
  void place_entries(MenuSource& menu);
  void link_menus();
  void build(MenuSet& set);

  std::string source_name_;
  std::vector<std::pair<toml::source_position, std::string>> found_;  // problems and where they are
  std::vector<MenuSource> menus_;
  // Holds positions rather than pointers, because menus_ may move its elements as it grows.
  std::map<std::string, std::size_t> index_;      // menu name -> place in menus_
  // MAIN is never a key here, since link_menus rejects an entry that opens it.
  std::map<std::string, std::string> parent_;     // menu name -> name of the menu whose entries open it
};

const char* type_name(const toml::node& node) {
  switch (node.type()) {
    case toml::node_type::table: return "a table";
    case toml::node_type::array: return "an array";
    case toml::node_type::string: return "a string";
    case toml::node_type::integer: return "a whole number";
    case toml::node_type::floating_point: return "a number";
    case toml::node_type::boolean: return "true or false";
    default: return "a date or time";
  }
}

// Fills set only in the last stage, so a source with errors adds no menus to it.
bool Compiler::run(std::string_view text, MenuSet& set) {
  CharacterProblem problem;
  // Runs ahead of the parser, so a character problem is reported with the position found here. It
  // ends the run at once, as does a parse error, because there is no document to read further.
  if (FindCharacterProblem(text, problem)) {
    toml::source_position at{};
    at.line = static_cast<toml::source_index>(problem.line);
    at.column = static_cast<toml::source_index>(problem.column);
    error(at, problem.message);
    return false;
  }
  toml::table root;
  try {
    root = toml::parse(text, source_name_);
  } catch (const toml::parse_error& e) {
    error(e.source().begin, std::string(e.description()));
    return false;
  }
  read_menus(root);
  if (!ok()) return false;
  link_menus();
  if (!ok()) return false;
  build(set);
  return true;
}

void Compiler::report(std::vector<std::string>& errors) {
  // toml++ tables iterate in key order, not in the order of the text, so problems are found out of
  // sequence. Sorting by line and then column restores it: 12:3 comes before 12:9, and both before
  // 13:1. Messages at the same position keep the order in which they were found.
  std::stable_sort(found_.begin(), found_.end(), [](const auto& a, const auto& b) {
    return a.first.line != b.first.line ? a.first.line < b.first.line : a.first.column < b.first.column;
  });
  for (const auto& [at, message] : found_)
    errors.push_back(source_name_ + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ": " + message);
}

void Compiler::read_menus(const toml::table& root) {
  for (auto&& [key, node] : root) {
    if (key.str() != "menu") {
      error(key.source().begin, "unknown key \"" + std::string(key.str()) + "\": the source holds [menu.NAME] tables only");
      continue;
    }
    const toml::table* menus = node.as_table();
    if (!menus) {
      error(node.source().begin, "\"menu\" must be a table of menus, such as [menu.MAIN]");
      continue;
    }
    for (auto&& [name_key, menu_node] : *menus) read_menu(std::string(name_key.str()), name_key, menu_node);
  }
  // Looks for a menu that was accepted, not for one that was merely written: a MAIN that is not a
  // table gets its own message and this one too.
  if (!index_.count(kTopMenu))
    error(root.source().begin, "no [menu.MAIN]: the top menu MAIN.MNU must be described");
}

void Compiler::read_menu(const std::string& written, const toml::key& key, const toml::node& node) {
  const auto at = key.source().begin;
  // The tests for the extension and for device names come before the general name test, so that
  // these cases get the more exact message.
  if (has_menu_extension(written)) {
    error(at, "menu \"" + written + "\": write the name without \".MNU\"");
    return;
  }
  if (menu::IsDeviceName(written)) {
    error(at, "menu \"" + written + "\" " + std::string(menu::Reason(menu::Rule::kDeviceName)));
    return;
  }
  if (!menu::IsDosBaseName(written)) {
    error(at, "menu \"" + written + "\" is not a DOS file name: 1 to 8 letters, digits or _-$~!#%&@^'(){}");
    return;
  }
  std::string name = to_upper(written);
  // TOML keys are case-sensitive, so [menu.Main] and [menu.MAIN] both pass the parser; the clash
  // appears only after the change to upper case.
  if (index_.count(name)) {
    error(at, "menu " + name + " is described twice (names do not depend on letter case)");
    return;
  }
  const toml::table* table = node.as_table();
  if (!table) {
    error(node.source().begin, "menu " + name + " must be a table ([menu." + written + "])");
    return;
  }
  MenuSource menu;
  menu.name = name;
  menu.at = at;
  for (auto&& [k, v] : *table) {
    if (k.str() == "title") {
      std::string title;
      if (read_text(k, v, menu::kTextWidth, "title", kText, title)) {
        menu.title = title;
        menu.title_at = k.source().begin;
      }
    } else if (k.str() == "entry") {
      const toml::array* entries = v.as_array();
      // This check is what allows read_entry to dereference as_table() without a test of its own.
      if (!entries || !entries->is_array_of_tables()) {
        error(v.source().begin, "\"entry\" must be written as [[menu." + written + ".entry]] tables");
        continue;
      }
      for (const toml::node& e : *entries) read_entry(menu, e);
    } else {
      error(k.source().begin, "unknown key \"" + std::string(k.str()) + "\" in menu " + name +
                                  " (known: title, entry)");
    }
  }
  // Slots are given while the menu is still a local. The menu is registered even if its entries
  // had errors, so a later duplicate is still noticed and MAIN is not also reported as absent.
  place_entries(menu);
  index_[name] = menus_.size();
  menus_.push_back(std::move(menu));
}

// Checks type, then length, then the rules of the field, and stops at the first failure, so a
// value yields one message at most. out is written only when the value is kept; callers may rely
// on its old content otherwise.
bool Compiler::read_text(const toml::key& key, const toml::node& node, std::size_t width, const char* field,
                         menu::FieldIndex rules, std::string& out) {
  const auto at = node.source().begin;
  const auto* value = node.as_string();
  if (!value) {
    error(at, std::string(key.str()) + " must be a string, not " + type_name(node));
    return false;
  }
  const std::string& s = value->get();
  // Rejected rather than cut to fit. With the width of 1 that letter has, "AB" is reported as 2
  // characters long.
  if (s.size() > width) {
    error(at, std::string(key.str()) + " is " + std::to_string(s.size()) + " characters long; the " + field +
                  " field holds " + std::to_string(width));
    return false;
  }
  const menu::Rule rule = menu::CheckValue(rules, s);
  const std::string broken = std::string(key.str()) + " " + std::string(menu::Reason(rule));
  // These cases add advice to the reason supplied by the rules. A rule without a case of its own
  // falls to the default and is reported in the plain words of that reason, still as an error.
  switch (rule) {
    case menu::Rule::kKept:
      out = s;
      return true;
    case menu::Rule::kCharacters:
    case menu::Rule::kPasswordCharacters:
      error(at, broken + " (plain ASCII only): a menu file cannot store it");
      return false;
    case menu::Rule::kPasswordSmallLetters:
      error(at, broken + ": the shell compares what is typed in upper case; write it as \"" + to_upper(s) + "\"");
      return false;
    case menu::Rule::kPasswordBlankAtEdge:
      error(at, broken + "; leave the blank out");
      return false;
    default:
      error(at, broken);
      return false;
  }
}

// The keys of an entry: the field each fills, its width and how it is read.
struct Compiler::EntryKey {
  using Read = void (Compiler::*)(EntryDraft& draft, const EntryKey& def, const toml::key& key,
                                  const toml::node& value);
  std::string_view name;
  // The 0 given for pause is never compared with anything, because read_pause takes a boolean and
  // does not call read_text.
  std::size_t width;        // the widest text it takes
  const char* field;        // the field, as messages name it
  // read_field also stores into this field, so for the keys it handles one index selects both the
  // rules and the destination.
  menu::FieldIndex rules;  // the field whose rules its text follows
  bool program;             // it describes a program: no meaning on a sub-menu entry
  // Called through a member pointer by read_entry, so a new key needs a table row and, if no
  // present reader fits, a new method.
  Read read;
};

// In the order the "known keys" message lists them.
const Compiler::EntryKey Compiler::kEntryKeys[] = {
    {"letter", 1, "slot letter", kText, false, &Compiler::read_letter},
    {"text", menu::kTextWidth, "item text", kText, false, &Compiler::read_field},
    {"description", menu::kDescriptionWidth, "description", kDescription, false, &Compiler::read_field},
    {"location", menu::kLocationWidth, "location", kLocation, true, &Compiler::read_location},
    {"drive", menu::kDriveWidth, "drive", kLocation, true, &Compiler::read_drive},
    {"dir", menu::kDirectoryWidth, "directory part of the location", kLocation, true, &Compiler::read_dir},
    {"command", menu::kCommandWidth, "command", kCommand, true, &Compiler::read_field},
    {"pause", 0, "pause", kPause, true, &Compiler::read_pause},
    {"prompt", menu::kParameterPromptWidth, "parameter prompt", kParameterPrompt, true, &Compiler::read_prompt},
    {"password", menu::kPasswordWidth, "password", kPassword, false, &Compiler::read_field},
    {"submenu", menu::kCommandWidth, "command", kCommand, false, &Compiler::read_submenu},
};

bool Compiler::read_key_text(const EntryKey& def, const toml::key& key, const toml::node& value, std::string& out) {
  return read_text(key, value, def.width, def.field, def.rules, out);
}

void Compiler::read_letter(EntryDraft& draft, const EntryKey& def, const toml::key& key, const toml::node& value) {
  std::string s;
  if (!read_key_text(def, key, value, s)) return;
  const auto at = value.source().begin;
  // The width has already ruled out longer strings; the size test here turns away the empty one.
  // Letter case does not matter: "c" and "C" both give slot 2.
  if (s.size() == 1 && core::upper(s[0]) >= 'A' && core::upper(s[0]) <= 'Z') {
    draft.entry.slot = core::upper(s[0]) - 'A';
    draft.entry.letter_at = at;
  } else {
    error(at, "letter must be one letter from A to Z");
  }
}

// Serves the keys whose text goes unchanged into one field. A rejected value leaves the field as
// clear() set it.
void Compiler::read_field(EntryDraft& draft, const EntryKey& def, const toml::key& key, const toml::node& value) {
  std::string s;
  if (read_key_text(def, key, value, s)) draft.entry.item.set_field(def.rules, s);
}

void Compiler::read_location(EntryDraft& draft, const EntryKey& def, const toml::key& key, const toml::node& value) {
  const auto at = value.source().begin;
  std::string s;
  if (read_key_text(def, key, value, s)) {
    // The general field rules were applied by read_key_text; this second check covers what is
    // particular to a location.
    const menu::Rule rule = menu::CheckLocation(s);
    if (rule != menu::Rule::kKept)
      error(at, "location " + std::string(menu::Reason(rule)));
    else
      draft.entry.item.set_field(kLocation, s);
  }
  draft.location_at = at;
}

void Compiler::read_drive(EntryDraft& draft, const EntryKey& def, const toml::key& key, const toml::node& value) {
  const auto at = value.source().begin;
  std::string s;
  if (read_key_text(def, key, value, s)) {
    // A bare letter is completed, so "C" and "C:" mean the same. The letter keeps the case it was
    // written in.
    if (s.size() == 1) s += ':';
    if (s.size() != 2 || s[1] != ':' || core::upper(s[0]) < 'A' || core::upper(s[0]) > 'Z')
      error(at, "drive must be a letter and a colon, such as \"C:\"");
    else
      draft.drive = s;
  }
  draft.drive_at = at;
}

void Compiler::read_dir(EntryDraft& draft, const EntryKey& def, const toml::key& key, const toml::node& value) {
  // The result can be ignored: a failure has been recorded by then, and draft.dir stays empty. The
  // text reaches the item only when read_entry joins it to the drive.
  read_key_text(def, key, value, draft.dir);
  draft.dir_at = value.source().begin;
}

void Compiler::read_pause(EntryDraft& draft, const EntryKey&, const toml::key&, const toml::node& value) {
  if (const auto* b = value.as_boolean())
    draft.entry.item.set_field(kPause, b->get() ? "Y" : " ");
  else
    error(value.source().begin, "pause must be true or false, not " + std::string(type_name(value)));
}

// Takes two types. A string sets the prompt flag to Y and stores the text to ask with; true sets
// the flag alone, and false stores a blank. A rejected string changes neither field.
void Compiler::read_prompt(EntryDraft& draft, const EntryKey& def, const toml::key& key, const toml::node& value) {
  std::string s;
  if (const auto* b = value.as_boolean()) {
    draft.entry.item.set_field(kPrompt, b->get() ? "Y" : " ");
  } else if (value.is_string()) {
    if (read_key_text(def, key, value, s)) {
      draft.entry.item.set_field(kPrompt, "Y");
      draft.entry.item.set_field(kParameterPrompt, s);
    }
  } else {
    error(value.source().begin, "prompt must be the text that asks for parameters, or true or false");
  }
}

// Notes the name without touching the item. The location and command fields are filled by
// read_entry after all keys are read, so they cannot be overwritten by another key of the same
// entry.
void Compiler::read_submenu(EntryDraft& draft, const EntryKey& def, const toml::key& key, const toml::node& value) {
  const auto at = value.source().begin;
  std::string s;
  if (read_key_text(def, key, value, s)) {
    if (has_menu_extension(s))
      error(at, "submenu names a menu of this source without \".MNU\"");
    else if (menu::IsDeviceName(s))
      error(at, "submenu \"" + s + "\" " + std::string(menu::Reason(menu::Rule::kDeviceName)));
    else if (!menu::IsDosBaseName(s))
      error(at, "submenu \"" + s + "\" is not a DOS file name: 1 to 8 letters, digits or _-$~!#%&@^'(){}");
    else
      draft.entry.submenu = to_upper(s);
  }
  draft.entry.submenu_at = at;
}

// Built from the table, so the message follows any change to the keys.
std::string Compiler::known_entry_keys() {
  std::string known;
  for (const EntryKey& def : kEntryKeys) known += (known.empty() ? "" : ", ") + std::string(def.name);
  return known;
}

// Reads the keys one by one into a draft, then settles what depends on several of them: location
// against drive and dir, and program keys against submenu.
void Compiler::read_entry(MenuSource& menu, const toml::node& node) {
  EntryDraft draft;
  EntrySource& entry = draft.entry;
  entry.at = node.source().begin;
  // Must come before the keys are read, as the fields without a key keep what clear() gives them.
  entry.item.clear();
  std::vector<std::pair<std::string, toml::source_position>> program_keys;  // keys a sub-menu entry cannot have
  for (auto&& [key, value] : *node.as_table()) {
    const std::string_view name = key.str();
    const EntryKey* def = std::find_if(std::begin(kEntryKeys), std::end(kEntryKeys),
                                       [name](const EntryKey& d) { return d.name == name; });
    if (def == std::end(kEntryKeys)) {
      error(key.source().begin,
            "unknown key \"" + std::string(name) + "\" in an entry (known: " + known_entry_keys() + ")");
      continue;
    }
    // Only remembered at this point: whether the entry opens a sub-menu is not certain until the
    // loop ends, since command comes before submenu in key order.
    if (def->program) program_keys.emplace_back(std::string(def->name), key.source().begin);
    (this->*def->read)(draft, *def, key, value);
  }
  if (draft.location_at && (draft.drive_at || draft.dir_at))
    error(draft.drive_at ? *draft.drive_at : *draft.dir_at, "give either location or drive and dir, not both");
  // Drive "C:" and dir "\WP" join to C:\WP, and a drive alone gives C:. Here dir without a drive
  // is an error, but a drive without dir is not.
  if (!draft.location_at && (draft.drive_at || draft.dir_at)) {
    if (!draft.drive_at)
      error(*draft.dir_at, "dir needs a drive, such as drive = \"C:\"");
    else
      entry.item.set_field(kLocation, draft.drive + draft.dir);
  }
  // A submenu written as "tools" ends up as the menu mark in the location field and TOOLS.MNU in
  // the command field.
  if (!entry.submenu.empty()) {
    for (const auto& [k, at] : program_keys)
      error(at, k + " has no meaning on a sub-menu entry (submenu marks the location and names the file)");
    entry.item.set_field(kLocation, kMenuMark);
    entry.item.set_field(kCommand, menu_file(entry.submenu));
  }
  menu.entries.push_back(std::move(entry));
}

// Works in two passes, so that written letters are claimed before free ones are handed out. Four
// entries of which only the third has a letter, B, get A, C, B and D: the second skips B because
// it is taken, and the fourth continues after B and skips C.
void Compiler::place_entries(MenuSource& menu) {
  // Leaves before any slot is given; the position reported is that of the first entry that does
  // not fit.
  if (menu.entries.size() > menu::kSlots) {
    error(menu.entries[menu::kSlots].at, "a 27th entry in menu " + menu.name + ": a menu has 26 slots, A to Z");
    return;
  }
  for (std::size_t i = 0; i < menu.entries.size(); ++i) {
    const EntrySource& e = menu.entries[i];
    if (!e.slot) continue;
    // A reference into the array, so the assignment below claims the slot. When it is already
    // non-zero, owner - 1 is the index of the entry that came first.
    int& owner = menu.entry_of_slot[static_cast<std::size_t>(*e.slot)];
    if (owner) {
      error(e.letter_at, std::string("letter ") + static_cast<char>('A' + *e.slot) + " is used twice in menu " +
                             menu.name + " (first by the entry at line " +
                             std::to_string(menu.entries[static_cast<std::size_t>(owner - 1)].at.line) + ")");
      continue;
    }
    owner = static_cast<int>(i) + 1;
  }
  int previous = -1;
  for (std::size_t i = 0; i < menu.entries.size(); ++i) {
    EntrySource& e = menu.entries[i];
    if (!e.slot) {
      // The search goes forward from the entry before and never wraps round, which keeps entries
      // without letters in their written order. After an entry lettered Z, one without a letter
      // fails even if A is free.
      int s = previous + 1;
      while (s < menu::kSlots && menu.entry_of_slot[static_cast<std::size_t>(s)]) ++s;
      if (s == menu::kSlots) {
        // previous cannot be -1 here: with at most 26 entries and this one unplaced, at most 25
        // slots are taken, so a search from A would have found a free one.
        error(e.at, "no free letter after " + std::string(1, static_cast<char>('A' + previous)) + " in menu " +
                        menu.name + " for this entry: give it a letter");
        continue;
      }
      e.slot = s;
      menu.entry_of_slot[static_cast<std::size_t>(s)] = static_cast<int>(i) + 1;
    }
    previous = *e.slot;
  }
}

void Compiler::link_menus() {
  // Sub-menu references in source order: the first one sets the parent.
  std::vector<std::pair<const MenuSource*, const EntrySource*>> references;
  // The pointers stay valid because menus_ no longer changes once read_menus has returned.
  for (const MenuSource& menu : menus_)
    for (const EntrySource& e : menu.entries)
      if (!e.submenu.empty()) references.emplace_back(&menu, &e);
  // menus_ follows key order, so without this sort the parent would depend on the names of the
  // menus instead of on which reference is written first.
  std::stable_sort(references.begin(), references.end(), [](const auto& a, const auto& b) {
    return a.second->submenu_at.line != b.second->submenu_at.line
               ? a.second->submenu_at.line < b.second->submenu_at.line
               : a.second->submenu_at.column < b.second->submenu_at.column;
  });
  for (const auto& [menu_at, entry_at] : references) {
    const MenuSource& menu = *menu_at;
    const EntrySource& e = *entry_at;
    if (!index_.count(e.submenu)) {
      error(e.submenu_at, "submenu " + e.submenu + " is not described here (no [menu." + e.submenu + "])");
    } else if (e.submenu == kTopMenu) {
      // Keeps MAIN out of parent_, which makes it the fixed end of the chains walked below.
      error(e.submenu_at, "an entry " + std::string(menu::Reason(menu::Rule::kOpensTopMenu)));
    } else if (parent_.count(e.submenu) && parent_[e.submenu] != menu.name) {
      error(e.submenu_at, "menu " + e.submenu + " is opened from " + parent_[e.submenu] + " and from " +
                              menu.name + ": its parent link would be ambiguous");
    } else {
      // Several entries of one menu may open the same sub-menu; they store the same parent again.
      // Only a second, different menu is refused.
      parent_[e.submenu] = menu.name;
    }
  }
  if (!ok()) return;
  // Each menu has at most one parent now: a chain of parents that does not
  // end at MAIN either comes back to where it started (a loop) or starts at a
  // menu that nothing opens.
  for (const MenuSource& menu : menus_) {
    if (menu.name == kTopMenu) continue;
    // Holds the menus already visited, so the walk ends even in a loop. If A opens B and B opens
    // A, the walk from A goes to B and back to A, where the insert fails, and the chain reads A ->
    // B -> A.
    std::set<std::string> seen{menu.name};
    std::string chain = menu.name, at = menu.name;
    bool reached = false;
    while (parent_.count(at)) {
      at = parent_[at];
      chain = at + " -> " + chain;
      if (at == kTopMenu) {
        reached = true;
        break;
      }
      if (!seen.insert(at).second) break;
    }
    if (reached) continue;
    // Each member of a loop is reported, and so is a menu that nothing opens. A menu that merely
    // hangs below one of these gets no message of its own, since the cause is reported at its
    // source.
    if (at == menu.name && parent_.count(menu.name))
      error(menu.at, "a loop of sub-menus: " + chain);
    else if (!parent_.count(menu.name))
      error(menu.at, "no entry opens menu " + menu.name + ", so its parent is unknown and the shell never shows it");
  }
}

void Compiler::build(MenuSet& set) {
  // Titles first: the top menu's is fixed by the shell, a sub-menu's is the
  // text of the entry that opens it unless the source names one.
  std::map<std::string, std::string> title;
  // All titles are settled before the first table is built, because a sub-menu also stores the
  // title of its parent. If several entries open the same sub-menu, the text of the first one
  // counts.
  for (const MenuSource& menu : menus_)
    for (const EntrySource& e : menu.entries)
      if (!e.submenu.empty() && !title.count(e.submenu)) title[e.submenu] = trim(e.item.field_view(kText));
  title[kTopMenu] = std::string(kTopTitle);
  for (const MenuSource& menu : menus_)
    if (menu.title) title[menu.name] = *menu.title;

  auto add = [&](const MenuSource& menu) {
    Menu out;
    out.name = menu.name;
    out.title = title[menu.name];
    out.table.clear();
    // Each entry has a slot of its own by now, as place_entries reported any that did not. Slots
    // without an entry stay cleared.
    for (const EntrySource& e : menu.entries) out.table.items[*e.slot] = e.item;
    // MAIN gets the no-parent mark and its parent title stays cleared; the others store both the
    // file name and the title of the menu that opens them.
    if (menu.name == kTopMenu) {
      out.table.parent_name.assign(kNoParent);
    } else {
      const std::string& parent = parent_[menu.name];
      out.table.parent_name.assign(menu_file(parent));
      out.table.parent_title.assign(title[parent]);
    }
    set.menus.push_back(std::move(out));
  };
  // The lookup cannot miss, since read_menus reports a source without MAIN and run then stops
  // before build. The remaining menus follow in the order of menus_.
  add(menus_[index_[kTopMenu]]);
  for (const MenuSource& menu : menus_)
    if (menu.name != kTopMenu) add(menu);
}

}  // namespace

// set is emptied first, so it holds no menus after a failure. errors is only appended to, and a
// successful run adds nothing, because success requires that no problem was recorded.
bool CompileSource(std::string_view text, std::string_view source_name, MenuSet& set,
                   std::vector<std::string>& errors) {
  set.menus.clear();
  Compiler compiler(source_name);
  bool ok = compiler.run(text, set);
  compiler.report(errors);
  return ok;
}

}  // namespace tavmenu
