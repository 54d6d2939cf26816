// EditEntry: the entry form, its fields and their checks.
#include "editor/form.h"

#include "editor/menus.h"
#include "editor/screen.h"
#include "editor/state.h"
#include "menu/menurules.h"
#include "menu/menuscreen.h"
#include "toolkit/helpers.h"
#include "toolkit/keycodes.h"
#include "toolkit/sound.h"
#include "toolkit/video.h"

namespace editor {

namespace {

// The window's interior.
constexpr int16_t kTop = 8, kLeft = 7, kBottom = 18, kRight = 74;
constexpr int16_t kLabelCol = 9;
constexpr int16_t kValueCol = 23;
constexpr char kMask = '*';

constexpr std::string_view kHelp = " Enter/Tab: next  Shift-Tab: back  F2: done  F3: show password  Esc: cancel ";

enum class Field : uint8_t { kKind, kText, kDescription, kDrive, kFolder, kCommand, kMenuFile, kPause, kPrompt,
                             kPromptText, kPassword };

// Bits, so that one mask test tells whether a place belongs to the current kind of entry; kBoth is
// 3 and passes for either.
enum Shown : uint8_t { kProgram = 1, kSubMenu = 2, kBoth = kProgram | kSubMenu };

struct Place {
  Field field;
  std::string_view label;
  int16_t row, label_col, col, width;
  Shown shown;
  std::string_view hint;  // beside the value
};

// The order here is the order in which Enter and Tab walk the form. Drive and Folder may share row
// 12 with Menu file because their masks have no bit in common, so they are never drawn together.
constexpr Place kPlaces[] = {
    {Field::kKind, "Kind", 9, kLabelCol, kValueCol, 1, kBoth, "P: a program   M: a sub-menu"},
    {Field::kText, "Text", 10, kLabelCol, kValueCol, menu::kTextWidth, kBoth, ""},
    {Field::kDescription, "Description", 11, kLabelCol, kValueCol, menu::kDescriptionWidth, kBoth, ""},
    {Field::kDrive, "Drive", 12, kLabelCol, kValueCol, menu::kDriveWidth, kProgram, ""},
    {Field::kFolder, "Folder", 12, 28, 36, menu::kDirectoryWidth, kProgram, ""},
    {Field::kMenuFile, "Menu file", 12, kLabelCol, kValueCol, 12, kSubMenu, "NAME.MNU in the menu folder"},
    {Field::kCommand, "Command", 13, kLabelCol, kValueCol, menu::kCommandWidth, kProgram, ""},
    {Field::kPause, "Pause (Y/N)", 14, kLabelCol, kValueCol, menu::kFlagWidth, kProgram, "after the program"},
    {Field::kPrompt, "Prompt (Y/N)", 15, kLabelCol, kValueCol, menu::kFlagWidth, kProgram, "for parameters"},
    {Field::kPromptText, "Prompt text", 16, kLabelCol, kValueCol, menu::kParameterPromptWidth, kProgram, ""},
    {Field::kPassword, "Password", 17, kLabelCol, kValueCol, menu::kPasswordWidth, kBoth, "F3 shows it"},
};
constexpr int kPlaceCount = static_cast<int>(sizeof kPlaces / sizeof kPlaces[0]);
// With values starting at column 23 and the interior ending at 74, a description may be at most 52
// columns wide.
static_assert(kValueCol + menu::kDescriptionWidth - 1 <= kRight, "every field fits the window");

// All edits go to the draft, a copy of the caller's entry, which lets Esc drop them by simply not
// copying back.
struct Form {
  menu::MenuItem draft;
  bool show_password;
};

// Asks the draft for its kind each time, so a stored change of Kind alters the set of shown fields
// at once.
bool IsShown(const Form& form, const Place& place) {
  return (place.shown & (form.draft.is_submenu() ? kSubMenu : kProgram)) != 0;
}

// Takes off the padding of a fixed-width field. Leading blanks stay, as they are part of the
// value.
core::Text Unpadded(std::string_view field) {
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  return core::Text(field);
}

// Gives a field as editable text. Drive and Folder are two slices of the one location field, cut
// at kDriveWidth, and Command and Menu file both read the command field; Store has to join and
// write them the same way.
core::Text Value(const Form& form, Field field) {
  const menu::MenuItem& d = form.draft;
  switch (field) {
    case Field::kKind: return core::Text(d.is_submenu() ? "M" : "P");
    case Field::kText: return Unpadded(d.text.view());
    case Field::kDescription: return Unpadded(d.description.view());
    case Field::kDrive: return Unpadded(d.location.view().substr(0, menu::kDriveWidth));
    case Field::kFolder: return Unpadded(d.location.view().substr(menu::kDriveWidth));
    case Field::kCommand:
    case Field::kMenuFile: return Unpadded(d.command.view());
    case Field::kPause: return core::Text(d.pause.bytes[0] == menu::kYes ? "Y" : "N");
    case Field::kPrompt: return core::Text(d.prompt.bytes[0] == menu::kYes ? "Y" : "N");
    case Field::kPromptText: return Unpadded(d.parameter_prompt.view());
    case Field::kPassword: return Unpadded(d.password.view());
  }
  return core::Text();
}

char EchoOf(const Form& form, Field field) { return field == Field::kPassword && !form.show_password ? kMask : 0; }

void DrawValue(const Form& form, const Place& place, std::string_view value) {
  core::Text shown(value);
  // Masking comes before padding: a four-letter password shows four asterisks and then blanks. An
  // echo of 0 leaves the text readable.
  if (const char echo = EchoOf(form, place.field))
    for (std::size_t i = 0; i < shown.size(); ++i) shown[i] = echo;
  shown.resize(static_cast<std::size_t>(place.width));
  tk::PutText(shown.view(), place.row, place.col, state.colours.highlight, 0, 1);
}

void DrawForm(const Form& form, int16_t slot) {
  const uint8_t attr = state.colours.item;
  core::Text title(" Entry ");
  title.push_back(static_cast<char>('A' + slot - 1));
  title.append(" ");
  DrawBox(kTop, kLeft, kBottom, kRight, title.view());
  HidePointer();
  for (const Place& place : kPlaces) {
    if (!IsShown(form, place)) continue;
    tk::PutText(place.label, place.row, place.label_col, attr, 0, 1);
    DrawValue(form, place, Value(form, place.field).view());
    std::string_view hint = place.hint;
    if (place.field == Field::kPassword && form.show_password) hint = "F3 hides it";
    // Two blank columns separate value and hint: Kind's value fills column 23, so its hint starts
    // at 26.
    tk::PutText(hint, place.row, static_cast<int16_t>(place.col + place.width + 2), attr, 0, 1);
  }
  ShowPointer();
  // This replaces whatever the message line held, so a refusal has to be shown after the form is
  // drawn, not before.
  ShowMessage(kHelp);
}

// No is stored as a blank, although Value shows it as N.
void SetFlag(core::Field<menu::kFlagWidth>& flag, bool yes) { flag.set(yes ? std::string_view("Y") : " "); }

// "Y" or "N" in either case, or nothing for no; false for anything else.
bool FlagValue(const core::Text& value, bool& yes) {
  // An empty value counts as N, "y" as yes, and "YES" fails on its length. In that last case yes
  // has still been set, so callers must look at the result first.
  const char c = value.empty() ? 'N' : core::upper(value[0]);
  yes = c == menu::kYes;
  return value.size() <= 1 && (c == menu::kYes || c == 'N');
}

// Clears what only a program uses, and keeps the command only if it already is a menu file name.
// Text, description and password survive a change of kind.
void BecomeSubMenu(menu::MenuItem& d) {
  d.set_field(menu::kLocation, menu::kMenuMark);
  if (!menu::IsMenuFileName(d.command.view())) d.command.blank();
  d.pause.blank();
  d.prompt.blank();
  d.parameter_prompt.blank();
}

// Blanking the location removes the menu mark, and the command goes too because it named a menu
// file, not a program. Switching back to a sub-menu therefore starts without a file name.
void BecomeProgram(menu::MenuItem& d) {
  d.location.blank();
  d.command.blank();
}

// Stores the value of a field in the draft; the message that refuses it, or
// an empty text when it is taken.
core::Text Store(Form& form, Field field, core::Text value) {
  menu::MenuItem& d = form.draft;
  menu::Rule rule = menu::Rule::kKept;
  switch (field) {
    case Field::kKind: {
      // A value that is not exactly one character becomes a blank and so ends in the refusal
      // below. Repeating the present kind is accepted and clears nothing.
      const char kind = value.size() == 1 ? core::upper(value[0]) : ' ';
      if (kind == 'M' && !d.is_submenu()) BecomeSubMenu(d);
      else if (kind == 'P' && d.is_submenu()) BecomeProgram(d);
      else if (kind != 'M' && kind != 'P') return core::Text(" Kind is P for a program or M for a sub-menu ");
      return core::Text();
    }
    case Field::kText:
    case Field::kDescription:
    case Field::kCommand:
    case Field::kPromptText:
    case Field::kPassword: {
      const menu::FieldIndex index = field == Field::kText          ? menu::kText
                                      : field == Field::kDescription ? menu::kDescription
                                      : field == Field::kCommand     ? menu::kCommand
                                      : field == Field::kPromptText  ? menu::kParameterPrompt
                                                                     : menu::kPassword;
      // The check comes before set_field, so a refused value leaves the draft as it was.
      rule = menu::CheckValue(index, value.view());
      if (rule != menu::Rule::kKept) return RuleMessage(menu::kFieldNames[index], rule);
      d.set_field(index, value.view());
      return core::Text();
    }
    case Field::kDrive: {
      rule = menu::CheckValue(menu::kLocation, value.view());
      // A lone letter is completed before the location check: "C" is tested and stored as "C:".
      if (value.size() == 1) value.push_back(':');
      if (rule == menu::Rule::kKept && menu::CheckLocation(value.view()) != menu::Rule::kKept)
        rule = menu::Rule::kLocationDrive;
      if (rule != menu::Rule::kKept) return RuleMessage("location", rule);
      // Padding the drive to its full width keeps the folder at its fixed offset; without it a
      // shorter drive would pull the folder's first characters into the drive part.
      value.resize(menu::kDriveWidth);
      value.append(d.location.view().substr(menu::kDriveWidth));
      d.set_field(menu::kLocation, value.view());
      return core::Text();
    }
    case Field::kFolder: {
      rule = menu::CheckValue(menu::kLocation, value.view());
      if (rule != menu::Rule::kKept) return RuleMessage("location", rule);
      // The drive part is taken at full width, blanks included, so the folder lands where Value
      // looks for it.
      core::Text location(d.location.view().substr(0, menu::kDriveWidth));
      location.append(value.view());
      d.set_field(menu::kLocation, location.view());
      return core::Text();
    }
    case Field::kMenuFile: {
      for (std::size_t i = 0; i < value.size(); ++i) value[i] = core::upper(value[i]);
      rule = menu::CheckValue(menu::kCommand, value.view());
      // An empty name skips the name and loop checks, so the user can move on and fill it in
      // later; the check of the whole entry follows when the form is finished.
      if (rule == menu::Rule::kKept && !value.empty()) rule = menu::CheckSubMenuName(value.view());
      if (rule == menu::Rule::kKept && !value.empty() && IsHereOrAbove(value.view())) rule = menu::Rule::kSubMenuLoop;
      if (rule != menu::Rule::kKept) return RuleMessage("menu file", rule);
      d.set_field(menu::kCommand, tk::TRIMMED(value.view()).view());
      return core::Text();
    }
    case Field::kPause:
    case Field::kPrompt: {
      bool yes = false;
      const menu::FieldIndex index = field == Field::kPause ? menu::kPause : menu::kPrompt;
      if (!FlagValue(value, yes)) return RuleMessage(menu::kFieldNames[index], menu::Rule::kFlagValue);
      SetFlag(field == Field::kPause ? d.pause : d.prompt, yes);
      return core::Text();
    }
  }
  return core::Text();
}

// The place of the form field that shows a field of the entry.
int PlaceOf(const Form& form, menu::FieldIndex index) {
  Field field = Field::kText;
  switch (index) {
    case menu::kText: field = Field::kText; break;
    case menu::kDescription: field = Field::kDescription; break;
    case menu::kLocation: field = Field::kDrive; break;
    // Two places show the command field, and only the one for the draft's kind is on screen to
    // take the cursor.
    case menu::kCommand: field = form.draft.is_submenu() ? Field::kMenuFile : Field::kCommand; break;
    case menu::kPause: field = Field::kPause; break;
    case menu::kPrompt: field = Field::kPrompt; break;
    case menu::kParameterPrompt: field = Field::kPromptText; break;
    case menu::kPassword: field = Field::kPassword; break;
  }
  for (int i = 0; i < kPlaceCount; ++i)
    if (kPlaces[i].field == field) return i;
  return 0;
}

// The next shown place after (step 1) or before (step -1) the one at index.
int Step(const Form& form, int at, int step) {
  for (int i = 1; i <= kPlaceCount; ++i) {
    // Adding kPlaceCount keeps the sum from going negative: with 11 places, one step back from 0
    // gives 10, Password. For a sub-menu, a step forward from Menu file at 5 passes over 6 to 9
    // and also reaches 10.
    const int next = (at + step * i + kPlaceCount) % kPlaceCount;
    if (IsShown(form, kPlaces[next])) return next;
  }
  return at;
}

// Stepping on from the last shown place wraps round to a lower index, or to the same one if
// nothing else is shown.
bool IsLastShown(const Form& form, int at) { return Step(form, at, 1) <= at; }

enum class Leave : uint8_t { kStay, kNext, kBack, kDone, kCancel };

Leave LeaveBy(int16_t ending) {
  if (ending == 0) return Leave::kNext;  // Enter
  if (ending == tk::key::kTab || ending == tk::scan::kDown) return Leave::kNext;
  if (ending == tk::scan::kShiftTab || ending == tk::scan::kUp) return Leave::kBack;
  if (ending == tk::scan::F(2)) return Leave::kDone;
  if (ending == tk::key::kEsc) return Leave::kCancel;
  // Any other key that ends the field editor keeps the user in the same field, with the typed text
  // intact.
  return Leave::kStay;
}

}  // namespace

// Runs the form until it is finished or cancelled. Typed text lives in value until Store takes it
// into the draft, and item is written only just before returning true, so after Esc the caller's
// entry is untouched.
bool EditEntry(int16_t slot, menu::MenuItem& item) {
  Form form{item, false};
  // The flags as the form shows them: anything but "Y" means no to the shell.
  SetFlag(form.draft.pause, item.pause.bytes[0] == menu::kYes);
  SetFlag(form.draft.prompt, item.prompt.bytes[0] == menu::kYes);
  DrawForm(form, slot);
  // One step on from the last index wraps to 0, so the cursor starts in Kind.
  int at = Step(form, kPlaceCount - 1, 1);
  core::Text value = Value(form, kPlaces[at].field);
  for (;;) {
    const Place& place = kPlaces[at];
    int16_t ending = 0;
    tk::EditFormField(value, place.row, place.col, place.width, state.colours.highlight, ending,
                      EchoOf(form, place.field));
    if (ending == tk::scan::F(3)) {
      form.show_password = !form.show_password;
      DrawForm(form, slot);
      // The typed text has not been stored, but it stays in value and the next round goes on
      // editing it.
      continue;
    }
    const Leave leave = LeaveBy(ending);
    if (leave == Leave::kCancel) break;
    if (leave == Leave::kStay) continue;
    // Leaving in either direction stores the field first, so even Shift-Tab cannot get past a
    // refused value; it stays in value to be corrected.
    const core::Text refused = Store(form, place.field, value);
    if (!refused.empty()) {
      tk::BEEPERR();
      ShowMessage(refused.view());
      continue;
    }
    // Storing Kind may have changed which fields exist, so the whole form is drawn again; this
    // also puts the key help back over an earlier refusal.
    DrawForm(form, slot);
    // Enter on the last shown field finishes the form, while Tab or Down there wraps to the first
    // one.
    if (leave == Leave::kDone || (ending == 0 && IsLastShown(form, at))) {
      menu::FieldIndex broken;
      const menu::Rule rule = menu::CheckEntry(form.draft, broken);
      // Rules that are not errors do not hold the entry back; EditSlot reports them once the entry
      // is in its slot.
      if (rule == menu::Rule::kKept || !menu::IsError(rule)) {
        item = form.draft;
        tk::PlaceCursor(23, 1, 0, 6, 7);
        return true;
      }
      tk::BEEPERR();
      ShowMessage(RuleMessage(menu::kFieldNames[broken], rule).view());
      // The cursor goes to the field that broke the rule, and the loop continues from there.
      at = PlaceOf(form, broken);
    } else {
      at = Step(form, at, leave == Leave::kBack ? -1 : 1);
    }
    // Reloads from the draft for the new place, which also shows stored forms such as "C:" for
    // "C". The continue branches above skip this to keep what was typed.
    value = Value(form, kPlaces[at].field);
  }
  tk::PlaceCursor(23, 1, 0, 6, 7);
  return false;
}

}  // namespace editor
