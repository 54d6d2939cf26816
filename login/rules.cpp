#include "login/rules.h"

#include <algorithm>
#include <cctype>

#include "core/chars.h"
#include "platform/host/failure.h"

namespace login {
namespace {

// Without blanks and tabs at the start, nor blanks, tabs and carriage
// returns at the end.
std::string_view trimmed(std::string_view s) {
  return core::trim_end(core::trim_start(s), [](char c) { return core::is_blank(c) || c == '\r'; });
}

bool passed(std::string_view name) {
  return std::find(kPassedVariables.begin(), kPassedVariables.end(), name) != kPassedVariables.end();
}

// The next word of text (blanks before it skipped), taken off its front.
std::string_view next_word(std::string_view& text) {
  text = trimmed(text);
  std::size_t end = 0;
  while (end < text.size() && !core::is_blank(text[end])) ++end;
  std::string_view word = text.substr(0, end);
  text.remove_prefix(end);
  return word;
}

constexpr std::string_view kLocked = "LOCKED=";

// What may follow the folder: LOCKED=yes or LOCKED=no, the value in any
// letter case. False, with the reason in *error, for any other word.
[[nodiscard]] bool lock_word(std::string_view word, MenuRule& rule, std::string* error) {
  if (word.starts_with(kLocked)) {
    std::string value(word.substr(kLocked.size()));
    for (char& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (value == "yes" || value == "no") {
      rule.locked = value == "yes";
      return true;
    }
  }
  return host::failed(error, "\"" + std::string(word) +
                                 "\" after the menu folder: a MENUS line ends with the folder, LOCKED=yes or "
                                 "LOCKED=no");
}

// One line of the MENUS table: "user:NAME FOLDER", "group:NAME FOLDER" or
// "* FOLDER", each with LOCKED=yes or LOCKED=no after the folder when
// wanted. False, with the reason in *error, when the line is no rule.
[[nodiscard]] bool menu_rule(std::string_view text, MenuRule& rule, std::string* error) {
  std::string_view who = next_word(text);
  rule.folder = std::string(next_word(text));
  for (std::string_view word = next_word(text); !word.empty(); word = next_word(text))
    if (!lock_word(word, rule, error)) return false;
  if (who == "*") {
    rule.who = MenuRule::Who::Everyone;
  } else if (who.starts_with("user:")) {
    rule.who = MenuRule::Who::User;
    rule.name = std::string(who.substr(5));
  } else if (who.starts_with("group:")) {
    rule.who = MenuRule::Who::Group;
    rule.name = std::string(who.substr(6));
  } else {
    return host::failed(error,
                        "a MENUS line is \"user:NAME FOLDER\", \"group:NAME FOLDER\" or \"* FOLDER\", LOCKED=no "
                        "after the folder when the session is not locked");
  }
  if (rule.who != MenuRule::Who::Everyone && rule.name.empty())
    return host::failed(error, "a MENUS line names no user or group");
  if (rule.folder.empty() || rule.folder.starts_with(kLocked))
    return host::failed(error, "a MENUS line names no menu folder");
  return true;
}

// The MENUS value: one rule per line; blank lines and lines that start with
// "#" are left out.
bool menu_table(const login::Setting& setting, Loaded& loaded) {
  std::string_view rest = setting.value;
  int line = setting.line;
  while (!rest.empty()) {
    std::size_t end = std::min(rest.find('\n'), rest.size());
    std::string_view text = trimmed(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (!text.empty() && text.front() != '#') {
      MenuRule rule;
      rule.line = line;
      if (!menu_rule(text, rule, &loaded.error)) {
        loaded.error_line = line;
        return false;
      }
      loaded.config.menus.push_back(std::move(rule));
    }
    ++line;
  }
  return true;
}

bool home_drive(const login::Setting& setting, Loaded& loaded) {
  const std::string& v = setting.value;
  if (v.empty()) {
    loaded.config.home_drive = 0;
    return true;
  }
  char letter = v.size() == 1 ? v[0] : 0;
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'Z') {
    loaded.error = "HOME_DRIVE is one drive letter, such as H";
    loaded.error_line = setting.line;
    return false;
  }
  loaded.config.home_drive = letter;
  return true;
}

// One assignment; a name given again replaces what it gave before, as in
// the shell.
bool take(const login::Setting& setting, Loaded& loaded) {
  Config& config = loaded.config;
  const std::string& name = setting.name;
  if (name == "LAUNCHER") {
    config.launcher = setting.value;
  } else if (name == "MENUS") {
    config.menus.clear();
    return menu_table(setting, loaded);
  } else if (name == "ADMIN_GROUP") {
    config.admin_group = setting.value;
  } else if (name == "HOME_DRIVE") {
    return home_drive(setting, loaded);
  } else if (passed(name)) {
    std::erase_if(config.passed, [&](const auto& p) { return p.first == name; });
    config.passed.emplace_back(name, setting.value);
  } else {
    loaded.error = "unknown setting " + name;
    loaded.error_line = setting.line;
    return false;
  }
  return true;
}

}  // namespace

Loaded load(const std::vector<login::Setting>& settings) {
  Loaded loaded;
  for (const login::Setting& setting : settings)
    if (!take(setting, loaded)) return loaded;
  if (loaded.config.launcher.empty())
    loaded.error = "LAUNCHER is not set: it names the TAVLOOP.COM that tavsetup wrote";
  else if (loaded.config.menus.empty())
    loaded.error = "MENUS is not set: it gives users their menu folders";
  return loaded;
}

const MenuRule* menu_for(const std::vector<MenuRule>& rules, std::string_view user,
                         const std::vector<std::string>& groups) {
  for (const MenuRule& rule : rules) {
    switch (rule.who) {
      case MenuRule::Who::Everyone:
        return &rule;
      case MenuRule::Who::User:
        if (rule.name == user) return &rule;
        break;
      case MenuRule::Who::Group:
        if (std::find(groups.begin(), groups.end(), rule.name) != groups.end()) return &rule;
        break;
    }
  }
  return nullptr;
}

}  // namespace login
