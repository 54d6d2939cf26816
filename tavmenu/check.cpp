/*
 * Judges a folder of menu files and appends what it finds to the caller's list. A file is read
 * twice: as raw lines for the layout checks, and as a decoded table for the rules about values and
 * links. The raw lines also settle which fields are stored whole, and that record keeps the value
 * checks away from bytes that mean nothing. The link checks come last because they need the full
 * set of menus: they walk the sub-menu entries down from the top menu, then compare the parent
 * lines of the menus reached.
 */
#include "tavmenu/check.h"

#include <map>
#include <set>

#include "menu/menufile.h"
#include "menu/menurules.h"
#include "platform/host/failure.h"
#include "platform/pc.h"
#include "tavmenu/files.h"
#include "tavmenu/model.h"
#include "tavmenu/text.h"

namespace tavmenu {
namespace {

struct FileState {
  std::string file;            // name in the folder
  std::string bytes;
  std::vector<std::string> lines;  // as the shell's reader splits them
  bool last_ended = true;      // the last line has its line end
};

// One byte below 128 fails the line. An empty line passes, so an empty item line is left to the
// width check.
bool scrambled(const std::string& line) {
  for (char c : line)
    if (static_cast<unsigned char>(c) < 128) return false;
  return true;
}

// Keeps a reference to the caller's list, so that list must outlive the checker; findings stay in
// the order the checks run.
class Checker {
 public:
  Checker(std::vector<Finding>& findings) : findings_(findings) {}

  void add(const std::string& file, char slot, const std::string& what, bool error, const std::string& message) {
    findings_.push_back({file, slot, what, error, message});
  }
  void layout(const FileState& f);
  void fields(const JudgedMenu& m);
  void links(const std::vector<JudgedMenu>& menus, const std::function<bool(const std::string&)>& exists);

 private:
  std::vector<Finding>& findings_;
};

// Judges lines by position and length without the decoded table. Lines past kMenuLines show up in
// the count but are not looked at one by one.
void Checker::layout(const FileState& f) {
  const std::vector<std::string>& lines = f.lines;
  const bool last_ended = f.last_ended;
  if (lines.size() != static_cast<std::size_t>(menu::kMenuLines))
    add(f.file, '-', "file", true,
        "has " + std::to_string(lines.size()) + " lines; a menu file has " + std::to_string(menu::kMenuLines));
  if (!last_ended) add(f.file, '-', "file", false, "the last line has no CR LF");
  for (std::size_t i = 0; i < lines.size() && i < static_cast<std::size_t>(menu::kMenuLines); ++i) {
    const std::string& line = lines[i];
    // Field lines run slot by slot, so the quotient gives the letter and the remainder the field:
    // index kItemFields + 2 is slot B, field 2. Later lines belong to the file as a whole and get
    // '-'.
    const bool item_line = i < static_cast<std::size_t>(menu::kSlots * menu::kItemFields);
    const char slot = item_line ? static_cast<char>('A' + i / menu::kItemFields) : '-';
    const int f_index = static_cast<int>(i % menu::kItemFields);
    // The first line after the item fields must have an even index for this to label it the parent
    // name.
    const std::string what(item_line ? kFieldNames[f_index] : i % 2 ? "parent title" : "parent name");
    if (!scrambled(line))
      add(f.file, slot, what, true, "line " + std::to_string(i + 1) + " holds bytes below 128: it is not scrambled");
    // Parent lines have no width test. An unscrambled item line does go on to it, so one line can
    // yield two findings.
    if (!item_line) continue;
    const std::size_t width = menu::kFieldWidths[f_index];
    if (line.size() < width)
      add(f.file, slot, what, true,
          "short field: " + std::to_string(line.size()) + " of " + std::to_string(width) +
              " characters stored; the shell shows characters above 127 in the rest");
    else if (line.size() > width)
      add(f.file, slot, what, false,
          "long field: " + std::to_string(line.size()) + " characters stored; only the first " +
              std::to_string(width) + " count");
  }
}

// Tests the values one by one, then the entry as a whole. m.whole must hold kSlots * kItemFields
// flags in file order, or the index below runs past its end.
void Checker::fields(const JudgedMenu& m) {
  for (int s = 0; s < menu::kSlots; ++s) {
    const menu::MenuItem& item = m.table.items[s];
    const char slot = static_cast<char>('A' + s);
    // Only fields stored whole count here: the layout check reports short
    // and unscrambled lines, whose bytes mean nothing.
    bool all_whole = true;
    bool values_kept = true;
    for (int i = 0; i < menu::kItemFields; ++i) {
      if (!m.whole[static_cast<std::size_t>(s * menu::kItemFields + i)]) {
        all_whole = false;
        continue;
      }
      const auto field = static_cast<menu::FieldIndex>(i);
      // The rule sees the value without its trailing padding, while the flag message below quotes
      // the field untrimmed, so a stray blank stays visible.
      const std::string value = trim_right(item.field_view(i));
      const menu::Rule rule = menu::CheckValue(field, value);
      if (rule == menu::Rule::kKept) continue;
      values_kept = false;
      std::string message(menu::Reason(rule));
      if (rule == menu::Rule::kCharacters || rule == menu::Rule::kPasswordCharacters)
        message += " after unscrambling (a short line, or another scramble key)";
      else if (rule == menu::Rule::kFlagValue)
        message += " (it is " + toml_string(std::string(item.field_view(i))) + ")";
      else if (rule == menu::Rule::kPasswordSmallLetters)
        message += " (the shell compares what is typed in upper case)";
      add(m.file, slot, std::string(kFieldNames[i]), true, message);
    }
    // CheckEntry looks at the entry as a whole, so it waits until the single fields are sound;
    // otherwise one bad field could be reported twice under different rules.
    if (!all_whole || !values_kept) continue;
    menu::FieldIndex field;
    const menu::Rule rule = menu::CheckEntry(item, field);
    if (rule != menu::Rule::kKept)
      add(m.file, slot, std::string(kFieldNames[field]), menu::IsError(rule), std::string(menu::Reason(rule)));
  }
}

void Checker::links(const std::vector<JudgedMenu>& menus, const std::function<bool(const std::string&)>& exists) {
  // The pointers lead into menus, which must not change while the links are checked. Upper-case
  // keys let an entry's command match a file name whatever its case.
  std::map<std::string, const JudgedMenu*> by_name;  // upper-case file name -> menu
  for (const JudgedMenu& m : menus) by_name[to_upper(m.file)] = &m;
  const std::string top = menu_file(kTopMenu);
  if (!by_name.count(top)) {
    add(top, '-', "file", true, "the top menu is missing: the shell does not start without it");
  } else if (menu::CheckTopMenu(by_name[top]->table) != menu::Rule::kKept) {
    add(top, '-', "parent name", true,
        std::string(menu::Reason(menu::Rule::kTopMenuParent)) + " on the top menu (it is " +
            toml_string(std::string(by_name[top]->table.parent_name.view())) + ")");
  }
  // Walk the sub-menu entries from the top menu; remember who opens whom.
  struct Opener {
    std::string parent;      // upper-case file name of the menu holding the entry
    std::string title;       // the title that menu is shown with
  };
  std::map<std::string, std::vector<Opener>> openers;
  std::map<std::string, std::string> title{{top, std::string(kTopTitle)}};
  std::set<std::string> reached;
  std::vector<std::string> queue;
  if (by_name.count(top)) {
    reached.insert(top);
    queue.push_back(top);
  }
  // The newest name is taken first: if the top menu opens X from slot A and Y from slot B, Y is
  // walked before X. A name is queued only when it is new to reached, so menus that open each
  // other in a circle still let the walk end.
  while (!queue.empty()) {
    std::string name = queue.back();
    queue.pop_back();
    const JudgedMenu& m = *by_name[name];
    for (int s = 0; s < menu::kSlots; ++s) {
      const menu::MenuItem& item = m.table.items[s];
      const std::string command = trim(item.field_view(kCommand));
      if (!item.is_submenu() || command.empty()) continue;
      const std::string child = to_upper(command);
      // A sub-menu that exists but is not in the set is not walked, so menus opened only through
      // it count as unreached.
      if (!by_name.count(child)) {
        if (!exists(command))
          add(m.file, static_cast<char>('A' + s), "command", true,
              std::string(menu::Reason(menu::Rule::kSubMenuMissing)) + ": " + command);
        continue;
      }
      // Recorded even when the child was reached before, since the parent check needs all its
      // openers. title[name] is ready because it was set before name was queued.
      openers[child].push_back({name, title[name]});
      if (reached.insert(child).second) {
        title[child] = trim(item.field_view(kText));
        queue.push_back(child);
      }
    }
  }
  // When the top menu is missing, reached is empty and each menu in the set gets this warning.
  for (const JudgedMenu& m : menus) {
    const std::string name = to_upper(m.file);
    if (!reached.count(name)) {
      add(m.file, '-', "file", false, "this menu " + std::string(menu::Reason(menu::Rule::kUnreached)));
      continue;
    }
    // The top menu's parent line was judged above, so an entry that leads back to the top menu
    // does not make it a child.
    if (name == top || !openers.count(name)) continue;
    const std::vector<Opener>& from = openers[name];
    const std::string parent = trim(m.table.parent_name.view());
    const Opener* link = nullptr;
    // A set, so two entries in the same menu count as one parent.
    std::set<std::string> parents;
    for (const Opener& o : from) {
      parents.insert(o.parent);
      if (!link && same_name(parent, o.parent)) link = &o;
    }
    // When the stored parent name matches no opener, the first one recorded stands in, so the
    // message can name a real menu. The title branch below dereferences link, so CheckParentLink
    // must judge the name before the title.
    const menu::Rule rule = link ? menu::CheckParentLink(m.table, link->parent, link->title)
                                  : menu::CheckParentLink(m.table, from.front().parent, from.front().title);
    if (rule == menu::Rule::kParentName)
      add(m.file, '-', "parent name", true,
          std::string(menu::Reason(rule)) + " (it is " + toml_string(parent) + ", and " +
              by_name[from.front().parent]->file + " opens the menu)");
    else if (rule == menu::Rule::kParentTitle)
      add(m.file, '-', "parent title", false,
          std::string(menu::Reason(rule)) + " (it is " + toml_string(std::string(m.table.parent_title.view())) +
              ", and " + by_name[link->parent]->file + " is shown as " + toml_string(link->title) + ")");
    if (parents.size() > 1)
      add(m.file, '-', "parent name", false,
          "the menu " + std::string(menu::Reason(menu::Rule::kSeveralParents)) + " (" +
              std::to_string(parents.size()) + " menus open it; its parent is " + parent + ")");
  }
}

}  // namespace

void CheckMenus(const std::vector<JudgedMenu>& menus, const std::function<bool(const std::string&)>& exists,
                std::vector<Finding>& findings) {
  Checker checker(findings);
  for (const JudgedMenu& m : menus) checker.fields(m);
  checker.links(menus, exists);
}

// False means the folder could not be listed. A file that cannot be read becomes an error finding
// and the result is still true, so a caller has to look through the findings too.
bool CheckFolder(const std::string& host_dir, const std::string& dos_dir, std::string_view key,
                 std::vector<Finding>& findings, std::string* error) {
  std::vector<std::string> names;
  if (!ListMenuFiles(host_dir, names)) return host::failed(error, "cannot read the folder " + host_dir);
  Checker checker(findings);
  std::vector<JudgedMenu> menus;
  for (const std::string& name : names) {
    FileState f;
    f.file = name;
    JudgedMenu m;
    m.file = name;
    const std::string dos = Join(dos_dir, name);
    pc::Status status = ReadBytes(dos, f.bytes);
    f.lines = SplitLines(f.bytes, f.last_ended);
    // The second read fills the table; a failure of either read ends in the same finding.
    if (status == pc::kOk) status = menu::ReadMenuFile(dos, m.table, key);
    if (status != pc::kOk) {
      findings.push_back({name, '-', "file", true, "cannot be read (" + ReadFailure(host_dir + "/" + name, status) + ")"});
      continue;
    }
    checker.layout(f);
    m.whole.resize(static_cast<std::size_t>(menu::kSlots * menu::kItemFields));
    // A line that is too long still counts as whole, because its first characters fill the field;
    // a missing, short or unscrambled one does not.
    for (std::size_t line = 0; line < m.whole.size(); ++line)
      m.whole[line] = line < f.lines.size() && f.lines[line].size() >= menu::kFieldWidths[line % menu::kItemFields] &&
                      scrambled(f.lines[line]);
    menus.push_back(std::move(m));
  }
  // Menus that failed to read are absent from the set, so an entry that opens one is looked up in
  // the folder before it is called missing.
  CheckMenus(menus, [&](const std::string& file) { return pc::find_first(Join(dos_dir, file), 0) == pc::kOk; }, findings);
  return true;
}

std::string FormatFinding(const Finding& finding) {
  return finding.file + ": " + std::string(1, finding.slot) + ": " + finding.field + ": " +
         (finding.error ? "error: " : "warning: ") + finding.message;
}

}  // namespace tavmenu
