// The rules of a valid menu, and the words that explain each of them.
#include "menu/menurules.h"

#include "core/batch_text.h"
#include "core/text.h"
#include "toolkit/helpers.h"

namespace menu {

namespace {

constexpr uint8_t kLowestCode = 32;
constexpr uint8_t kHighestCode = 126;
constexpr uint8_t kHighestPasswordCode = 127;  // the field editor accepts 127, so a password may hold it

struct RuleText {
  Rule rule;
  bool error;
  std::string_view reason;
};

constexpr RuleText kRules[] = {
    {Rule::kKept, false, ""},
    {Rule::kTooLong, true, "is longer than its field"},
    {Rule::kCharacters, true, "holds a character outside codes 32 to 126"},
    {Rule::kPasswordCharacters, true, "holds a character outside codes 32 to 127"},
    {Rule::kBatchCharacters, true, "holds < > | or %, which the launch batch would act on"},
    {Rule::kFlagValue, true, "must be Y or blank, and only a capital Y means yes"},
    {Rule::kPasswordSmallLetters, true, "has lower-case letters, which users could never type"},
    {Rule::kPasswordBlankAtEdge, true, "starts or ends with a blank, which the shell ignores"},
    {Rule::kLocationDrive, true, "must start with a drive such as C:"},
    {Rule::kMenuFileName, true, "must name a menu file: 1 to 8 letters or digits and .MNU"},
    {Rule::kDeviceName, true, "names a device such as CON or NUL, not a menu file"},
    {Rule::kCommandEmpty, false, "is empty while the item text is not: choosing the entry does nothing"},
    {Rule::kTopMenuParent, true, "must be \"None\", or Esc does not leave the shell"},
    {Rule::kOpensTopMenu, true, "opens the top menu: a loop of sub-menus (Alt-M is the way back)"},
    {Rule::kSubMenuLoop, true, "opens this menu or one above it: a loop of sub-menus"},
    {Rule::kSubMenuMissing, true, "opens a sub-menu that does not exist"},
    {Rule::kParentName, true, "is not the menu that opens it: Esc goes to the wrong menu"},
    {Rule::kParentTitle, false, "is not the title its parent is shown with: Esc changes the title"},
    {Rule::kSeveralParents, false, "is opened from several menus; Esc always goes to its parent"},
    {Rule::kUnreached, false, "is opened by no entry of a menu reached from MAIN.MNU"},
};

const RuleText& TextOf(Rule rule) {
  for (const RuleText& text : kRules)
    if (text.rule == rule) return text;
  return kRules[0];
}

bool IsFlag(FieldIndex field) { return field == kPause || field == kPrompt; }

// The value without the blanks that pad it to its field.
std::string_view Unpadded(std::string_view value) {
  while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
  return value;
}

bool HasDrive(std::string_view location) {
  const char letter = core::upper(location.size() > 0 ? location[0] : ' ');
  return location.size() >= kDriveWidth && letter >= 'A' && letter <= 'Z' && location[1] == ':';
}

bool SameInCapitals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (core::upper(a[i]) != core::upper(b[i])) return false;
  return true;
}

}  // namespace

bool IsError(Rule rule) { return TextOf(rule).error; }

std::string_view Reason(Rule rule) { return TextOf(rule).reason; }

Rule CheckValue(FieldIndex field, std::string_view value) {
  if (value.size() > kFieldWidths[field]) return Rule::kTooLong;
  const uint8_t highest = field == kPassword ? kHighestPasswordCode : kHighestCode;
  for (char c : value) {
    const auto code = static_cast<uint8_t>(c);
    if (code < kLowestCode || code > highest) return field == kPassword ? Rule::kPasswordCharacters : Rule::kCharacters;
  }
  const std::string_view text = Unpadded(value);
  if (field == kText && core::HoldsBatchCharacters(text)) return Rule::kBatchCharacters;
  if (IsFlag(field) && !text.empty() && !(text.size() == 1 && text[0] == kYes)) return Rule::kFlagValue;
  if (field == kPassword) {
    for (char c : text)
      if (c >= 'a' && c <= 'z') return Rule::kPasswordSmallLetters;
    if (!value.empty() && (value.front() == ' ' || value.back() == ' ') && !text.empty())
      return Rule::kPasswordBlankAtEdge;
  }
  return Rule::kKept;
}

Rule CheckEntry(const MenuItem& item, FieldIndex& field) {
  Rule warning = Rule::kKept;
  FieldIndex warned = kText;
  for (int f = 0; f < kItemFields; ++f) {
    field = static_cast<FieldIndex>(f);
    const Rule rule = CheckValue(field, Unpadded(item.field_view(f)));
    if (rule != Rule::kKept) return rule;
  }
  const core::Text command = tk::TRIMMED(item.command.view());
  if (command.empty()) {
    if (!tk::TRIMMED(item.text.view()).empty()) {
      warning = Rule::kCommandEmpty;
      warned = kCommand;
    }
  } else if (item.is_submenu()) {
    field = kCommand;
    const Rule rule = CheckSubMenuName(command.view());
    if (rule != Rule::kKept) return rule;
  } else if (CheckLocation(item.location.view()) != Rule::kKept) {
    field = kLocation;
    return Rule::kLocationDrive;
  }
  field = warned;
  return warning;
}

Rule CheckLocation(std::string_view location) {
  const std::string_view text = Unpadded(location);
  return text.empty() || HasDrive(text) ? Rule::kKept : Rule::kLocationDrive;
}

Rule CheckSubMenuName(std::string_view command) {
  const core::Text trimmed = tk::TRIMMED(command);
  const std::string_view text = trimmed.view();
  if (IsDeviceName(text.substr(0, text.find('.')))) return Rule::kDeviceName;
  if (!IsMenuFileName(command)) return Rule::kMenuFileName;
  if (NamesTopMenu(command)) return Rule::kOpensTopMenu;
  return Rule::kKept;
}

bool NamesTopMenu(std::string_view command) { return SameMenuName(command, kTopMenuFile); }

bool IsMenuFileName(std::string_view name) {
  const core::Text trimmed = tk::TRIMMED(name);
  const std::string_view text = trimmed.view();
  const std::size_t base = text.size() > kMenuExtension.size() ? text.size() - kMenuExtension.size() : 0;
  return base != 0 && SameInCapitals(text.substr(base), kMenuExtension) && IsDosBaseName(text.substr(0, base));
}

Rule CheckTopMenu(const MenuTable& top) {
  return tk::TRIMMED(top.parent_name.view()) == kNoParent ? Rule::kKept : Rule::kTopMenuParent;
}

Rule CheckParentLink(const MenuTable& sub_menu, std::string_view opener_file, std::string_view opener_title) {
  if (!SameMenuName(sub_menu.parent_name.view(), opener_file)) return Rule::kParentName;
  if (tk::TRIMMED(sub_menu.parent_title.view()) != tk::TRIMMED(opener_title)) return Rule::kParentTitle;
  return Rule::kKept;
}

bool IsDeviceName(std::string_view base) {
  constexpr std::string_view kDevices[] = {"CON",  "NUL",  "AUX",  "PRN",  "COM1", "COM2",
                                           "COM3", "COM4", "LPT1", "LPT2", "LPT3", "CLOCK$"};
  for (std::string_view device : kDevices)
    if (SameInCapitals(base, device)) return true;
  return false;
}

bool IsDosBaseName(std::string_view name) {
  constexpr std::size_t kLongestBase = 8;
  constexpr std::string_view kPunctuation = "_-$~!#%&@^'(){}";
  if (name.empty() || name.size() > kLongestBase || IsDeviceName(name)) return false;
  for (char c : name) {
    const char upper = core::upper(c);
    const bool letter = upper >= 'A' && upper <= 'Z';
    const bool digit = c >= '0' && c <= '9';
    if (!letter && !digit && kPunctuation.find(c) == std::string_view::npos) return false;
  }
  return true;
}

bool IsPlainFileName(std::string_view name) {
  constexpr std::size_t kLongestExtension = 3;
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return IsDosBaseName(name);
  const std::string_view extension = name.substr(dot + 1);
  return IsDosBaseName(name.substr(0, dot)) && extension.size() <= kLongestExtension &&
         (extension.empty() || IsDosBaseName(extension));
}

bool SameMenuName(std::string_view a, std::string_view b) {
  return SameInCapitals(tk::TRIMMED(a).view(), tk::TRIMMED(b).view());
}

}  // namespace menu
