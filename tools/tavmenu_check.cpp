#include "tools/tavmenu_check.h"

#include <map>
#include <set>

#include "platform/pc.h"
#include "shell/menufile.h"
#include "tools/tavmenu_files.h"
#include "tools/tavmenu_model.h"
#include "tools/tavmenu_text.h"

namespace tavmenu {
namespace {

struct FileState {
  std::string file;            // name in the folder
  std::string bytes;
  std::vector<std::string> lines;  // as the shell's reader splits them
  bool last_ended = true;      // the last line has its line end
  shell::MenuTable table;
};

std::string field(const shell::MenuItem& item, int f) { return std::string(item.field_view(f)); }

// An empty line passes, as it holds no byte below 128; its length is left to the width checks.
bool scrambled(const std::string& line) {
  for (char c : line)
    if (static_cast<unsigned char>(c) < 128) return false;
  return true;
}

class Checker {
 public:
  Checker(std::vector<Finding>& findings) : findings_(findings) {}

  void add(const std::string& file, char slot, const std::string& what, bool error, const std::string& message) {
    findings_.push_back({file, slot, what, error, message});
  }
  void layout(const FileState& f);
  void fields(const FileState& f);
  void links(const std::vector<FileState>& files, const std::string& dos_dir);

 private:
  std::vector<Finding>& findings_;
};

void Checker::layout(const FileState& f) {
  const std::vector<std::string>& lines = f.lines;
  const bool last_ended = f.last_ended;
  if (lines.size() != static_cast<std::size_t>(shell::kMenuLines))
    add(f.file, '-', "file", true,
        "has " + std::to_string(lines.size()) + " lines; a menu file has " + std::to_string(shell::kMenuLines));
  if (!last_ended) add(f.file, '-', "file", false, "the last line has no CR LF");
  for (std::size_t i = 0; i < lines.size() && i < static_cast<std::size_t>(shell::kMenuLines); ++i) {
    const std::string& line = lines[i];
    const bool item_line = i < static_cast<std::size_t>(shell::kSlots * shell::kItemFields);
    // The item lines run slot by slot: index 0 is the first field of slot A, index kItemFields the
    // first field of slot B. Lines after the last slot belong to none and get '-'.
    const char slot = item_line ? static_cast<char>('A' + i / shell::kItemFields) : '-';
    const int f_index = static_cast<int>(i % shell::kItemFields);
    const std::string what(item_line ? kFieldNames[f_index] : i % 2 ? "parent title" : "parent name");
    if (!scrambled(line))
      add(f.file, slot, what, true, "line " + std::to_string(i + 1) + " holds bytes below 128: it is not scrambled");
    if (!item_line) continue;
    const std::size_t width = shell::kFieldWidths[f_index];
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

void Checker::fields(const FileState& f) {
  for (int s = 0; s < shell::kSlots; ++s) {
    const shell::MenuItem& item = f.table.items[s];
    const char slot = static_cast<char>('A' + s);
    // Only fields stored whole count here: layout() reports short and
    // unscrambled lines, whose bytes mean nothing.
    bool whole[shell::kItemFields];
    for (int i = 0; i < shell::kItemFields; ++i) {
      const std::size_t line = static_cast<std::size_t>(s * shell::kItemFields + i);
      whole[i] = line < f.lines.size() && f.lines[line].size() >= shell::kFieldWidths[i] && scrambled(f.lines[line]);
    }
    for (int i = 0; i < shell::kItemFields; ++i) {
      if (!whole[i]) continue;
      for (char c : field(item, i)) {
        auto b = static_cast<unsigned char>(c);
        if (b < 32 || b > (i == kPassword ? 127 : 126)) {
          add(f.file, slot, std::string(kFieldNames[i]), true,
              "holds characters outside 32 to 126 after unscrambling (a short line, or another scramble key)");
          break;
        }
      }
    }
    for (int flag : {kPause, kPrompt}) {
      if (!whole[flag]) continue;
      const std::string value = field(item, flag);
      if (value != "Y" && value != " ")
        add(f.file, slot, std::string(kFieldNames[flag]), true,
            "is " + toml_string(value) + "; only \"Y\" means yes (and blank no)" +
                (value == "y" ? ", so this lower-case y means no" : ""));
    }
    const std::string password = field(item, kPassword);
    if (whole[kPassword] && password != to_upper(password))
      add(f.file, slot, "password", true,
          "has lower-case letters; the shell compares in upper case, so it can never be typed");
    if (whole[kCommand] && whole[kText] && trim(field(item, kCommand)).empty() && !trim(field(item, kText)).empty())
      add(f.file, slot, "command", false, "is empty while the item text is not: choosing the entry does nothing");
  }
}

void Checker::links(const std::vector<FileState>& files, const std::string& dos_dir) {
  std::map<std::string, const FileState*> by_name;  // upper-case file name -> file
  for (const FileState& f : files) by_name[to_upper(f.file)] = &f;
  const std::string top = menu_file(kTopMenu);
  if (!by_name.count(top)) {
    add(top, '-', "file", true, "the top menu is missing: the shell does not start without it");
  } else if (trim(by_name[top]->table.parent_name.view()) != kNoParent) {
    add(top, '-', "parent name", true,
        "is " + toml_string(std::string(by_name[top]->table.parent_name.view())) +
            "; the top menu's must be \"None\", or Esc does not leave the shell");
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
  while (!queue.empty()) {
    std::string name = queue.back();
    queue.pop_back();
    const FileState& f = *by_name[name];
    for (int s = 0; s < shell::kSlots; ++s) {
      const shell::MenuItem& item = f.table.items[s];
      const std::string command = trim(field(item, kCommand));
      if (!item.is_submenu() || command.empty()) continue;
      const std::string child = to_upper(command);
      if (!by_name.count(child)) {
        if (pc::find_first(Join(dos_dir, command), 0) != 0)
          add(f.file, static_cast<char>('A' + s), "command", true,
              "opens the sub-menu " + command + ", which does not exist");
        continue;
      }
      openers[child].push_back({name, title[name]});
      if (reached.insert(child).second) {
        title[child] = trim(field(item, kText));
        queue.push_back(child);
      }
    }
  }
  for (const FileState& f : files) {
    const std::string name = to_upper(f.file);
    if (!reached.count(name)) {
      add(f.file, '-', "file", false, "no entry of a menu reached from MAIN.MNU opens this menu");
      continue;
    }
    if (name == top || !openers.count(name)) continue;
    const std::vector<Opener>& from = openers[name];
    const std::string parent = trim(f.table.parent_name.view());
    bool name_matches = false;
    std::set<std::string> parents;
    for (const Opener& o : from) {
      parents.insert(o.parent);
      if (same_name(parent, o.parent)) name_matches = true;
    }
    if (!name_matches) {
      add(f.file, '-', "parent name", true,
          "is " + toml_string(parent) + ", but the menu is opened from " + by_name[from.front().parent]->file +
              ": Esc goes to the wrong menu");
    } else {
      for (const Opener& o : from) {
        if (!same_name(parent, o.parent)) continue;
        if (trim(f.table.parent_title.view()) != trim(o.title))
          add(f.file, '-', "parent title", false,
              "is " + toml_string(std::string(f.table.parent_title.view())) + ", but " + by_name[o.parent]->file +
                  " is shown as " + toml_string(o.title) + ": Esc changes the title");
        break;
      }
    }
    if (parents.size() > 1)
      add(f.file, '-', "parent name", false,
          "the menu is opened from " + std::to_string(parents.size()) + " menus; Esc always goes to " + parent);
  }
}

}  // namespace

bool CheckFolder(const std::string& host_dir, const std::string& dos_dir, std::string_view key,
                 std::vector<Finding>& findings, std::string& failure) {
  std::vector<std::string> names;
  if (!ListMenuFiles(host_dir, names)) {
    failure = "cannot read the folder " + host_dir;
    return false;
  }
  std::vector<FileState> files;
  for (const std::string& name : names) {
    FileState f;
    f.file = name;
    const std::string dos = Join(dos_dir, name);
    int16_t status = ReadBytes(dos, f.bytes);
    f.lines = SplitLines(f.bytes, f.last_ended);
    if (status == 0) status = shell::ReadMenuFile(dos, f.table, key);
    if (status != 0) {
      findings.push_back({name, '-', "file", true, "cannot be read (" + StatusText(status) + ")"});
      continue;
    }
    files.push_back(std::move(f));
  }
  Checker checker(findings);
  for (const FileState& f : files) {
    checker.layout(f);
    checker.fields(f);
  }
  checker.links(files, dos_dir);
  return true;
}

// A finding on the second entry reads "NAME: B: command: error: ..."; a '-' in place of the letter
// marks one about the file or its parent lines.
std::string FormatFinding(const Finding& finding) {
  return finding.file + ": " + std::string(1, finding.slot) + ": " + finding.field + ": " +
         (finding.error ? "error: " : "warning: ") + finding.message;
}

}  // namespace tavmenu
