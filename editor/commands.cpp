// The editor's commands.
#include "editor/commands.h"

#include <cstring>

#include "editor/form.h"
#include "editor/menus.h"
#include "editor/screen.h"
#include "editor/state.h"
#include "menu/menurules.h"
#include "menu/menuscreen.h"
#include "platform/pc.h"
#include "toolkit/files.h"
#include "toolkit/helpers.h"
#include "toolkit/keycodes.h"
#include "toolkit/sound.h"
#include "toolkit/video.h"

namespace editor {

namespace {

constexpr std::string_view kNoRoom = " Too many menus changed at once: save them with F2 first ";
constexpr int16_t kTitleLabelCol = 2;
constexpr int16_t kTitleCol = 14;  // the title field on row 25, after "Menu title "

bool SameEntry(const menu::MenuItem& a, const menu::MenuItem& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The sub-menu file an entry opens, or false. An entry that names the top
// menu opens no sub-menu: the top menu is no menu's sub-menu.
bool SubMenuOf(const menu::MenuItem& item, MenuName& file) {
  return item.is_submenu() && !menu::NamesTopMenu(item.command.view()) && file.assign(item.command.view());
}

// " entry C, Accounting" for the questions about a slot.
core::Text EntryName(int16_t slot) {
  core::Text name(" entry ");
  name.push_back(static_cast<char>('A' + slot - 1));
  const core::Text text = tk::TRIMMED(Current().table.items[slot - 1].text.view());
  if (!text.empty()) {
    name.append(", ");
    name.append(text.view());
  }
  return name;
}

core::Text SlotMessage(std::string_view before, int16_t slot, std::string_view after) {
  core::Text message(before);
  message.push_back(static_cast<char>('A' + slot - 1));
  message.append(after);
  return message;
}

// The sub-menus of a menu that link back to it, and the places holding them
// would need.
struct Children {
  MenuName files[menu::kSlots];
  int count = 0;
  int unread = 0;  // not held yet, so they need a place each
};

Children ChildrenOf(std::string_view file) {
  Children children;
  OpenMenu* menu = nullptr;
  int16_t status;
  if (Open(file, menu, status) != Opened::kHeld) return children;
  for (const menu::MenuItem& item : menu->table.items) {
    MenuName child;
    if (!SubMenuOf(item, child) || !MenuFileExists(child.view())) continue;
    children.files[children.count++] = child;
    if (!Held(child.view())) ++children.unread;
  }
  return children;
}

// The sub-menus of file, shown now under title, take it as their parent
// title, so that Esc from them shows the menu as an entry opens it.
void Retitle(const Children& children, std::string_view file, std::string_view title) {
  const core::Text trimmed = tk::TRIMMED(title);
  for (int i = 0; i < children.count; ++i) {
    OpenMenu* child = nullptr;
    int16_t status;
    if (Open(children.files[i].view(), child, status) != Opened::kHeld) continue;
    if (!menu::SameMenuName(child->table.parent_name.view(), file) || child->table.parent_title == trimmed) continue;
    child->table.parent_title = trimmed;
    child->changed = true;
  }
}

// Whether the menu an entry opens links back to the menu on screen, so that
// the entry's text is that menu's title.
bool IsOwnSubMenu(const MenuName& file) {
  OpenMenu* menu = Held(file.view());
  core::Text parent, title;
  if (menu) {
    parent = menu->table.parent_name;
  } else {
    core::Text path;
    if (!JoinMenuPath(file.view(), path) || menu::ReadParentLink(path.view(), state.key.view(), parent, title) != 0)
      return false;
  }
  return menu::SameMenuName(parent.view(), Current().file.view());
}

// Puts an entry into a slot of the menu on screen with what follows from it:
// a sub-menu that is not there yet is made (its parent link naming this
// menu), one whose entry text changed gives its sub-menus the new title, and
// a new sub-menu that nothing opens any more is let go. False, with the
// reason shown, when the change cannot be made.
bool PutEntry(int16_t slot, const menu::MenuItem& entry) {
  menu::MenuItem& old = Current().table.items[slot - 1];
  if (SameEntry(old, entry)) return true;
  MenuName opened, opened_before;
  const bool opens = SubMenuOf(entry, opened);
  const bool opened_earlier = SubMenuOf(old, opened_before);
  Children children;
  if (opens && !Held(opened.view()) && !MenuFileExists(opened.view())) {
    OpenMenu* made = nullptr;
    if (Create(opened.view(), Current().file.view(), state.title.view(), made) != Opened::kHeld) {
      Refuse(kNoRoom);
      return false;
    }
  } else if (opens && !(old.text.view() == entry.text.view() && menu::SameMenuName(opened.view(), opened_before.view())) &&
             IsOwnSubMenu(opened)) {
    children = ChildrenOf(opened.view());
    if (children.unread > FreePlaces()) {
      Refuse(kNoRoom);
      return false;
    }
  }
  old = entry;
  Current().changed = true;
  Retitle(children, opened.view(), entry.text.view());
  if (opened_earlier && !menu::SameMenuName(opened.view(), opened_before.view()))
    ForgetIfOrphan(opened_before.view());
  return true;
}

// After a change: what the rules only warn about.
void WarnAbout(const menu::MenuItem& entry) {
  menu::FieldIndex field;
  const menu::Rule rule = menu::CheckEntry(entry, field);
  if (rule != menu::Rule::kKept && !menu::IsError(rule)) {
    DrawScreen();
    Say(RuleMessage(menu::kFieldNames[field], rule).view());
  }
}

void EditSlot(const menu::MenuItem& start) {
  menu::MenuItem entry = start;
  if (!EditEntry(state.selection, entry)) return;
  if (PutEntry(state.selection, entry)) WarnAbout(entry);
}

void ShowMenu(OpenMenu& menu, std::string_view title) {
  state.current = static_cast<int>(&menu - state.menus);
  state.title = tk::TRIMMED(title);
  state.selection = 1;
}

void OpenSubMenu() {
  const menu::MenuItem& entry = Selected();
  MenuName file;
  if (!SubMenuOf(entry, file)) {
    Refuse(RuleMessage("menu file", menu::CheckSubMenuName(entry.command.view())).view());
    return;
  }
  OpenMenu* menu = nullptr;
  int16_t status;
  Opened opened = Open(file.view(), menu, status);
  if (opened == Opened::kMissing)
    opened = Create(file.view(), Current().file.view(), state.title.view(), menu);
  if (opened == Opened::kNoRoom) Refuse(kNoRoom);
  if (opened == Opened::kUnreadable) Refuse(CannotRead(file.view(), status).view());
  if (opened == Opened::kHeld) ShowMenu(*menu, entry.text.view());
}

enum class Saved : uint8_t { kWritten, kTheirsKept, kStopped };

// Before writing over a file, makes sure it is still the one that was read:
// another writer's change is overwritten, or read in place of this one's,
// only when the user says so. A file that is there but cannot be read now
// is never replaced, since nobody can tell what it holds.
Saved SaveMenu(OpenMenu& menu) {
  uint32_t signature = 0;
  const int16_t read = Signature(menu.file.view(), signature);
  if (read != pc::kOk && !IsMissing(read)) {
    Refuse(CannotRead(menu.file.view(), read).view());
    return Saved::kStopped;
  }
  const bool theirs = menu.on_disk ? read != 0 || signature != menu.signature : read == 0;
  if (theirs) {
    core::Text about(" ");
    about.append(menu.file.view());
    about.append(" was changed by someone else since it was read ");
    const char answer =
        Ask(" O: overwrite their change   R: read theirs instead   Esc: stop saving ", "OR", about.view());
    if (answer == 0) return Saved::kStopped;
    if (answer == 'R') {
      if (Reread(menu) == pc::kOk) return Saved::kTheirsKept;
      Refuse(" Their file cannot be read: nothing of it was changed ");
      return Saved::kStopped;
    }
  }
  const pc::Status status = Write(menu);
  if (status == pc::kOk) return Saved::kWritten;
  core::Text message(" Cannot write ");
  message.append(menu.file.view());
  message.append(" (");
  tk::AppendStatusText(status, message);
  message.append("): the file is as it was ");
  Refuse(message.view());
  return Saved::kStopped;
}

// The menu files whose entries were deleted, unless an entry opens them
// again; true when one of them was deleted.
bool DeleteChosenFiles() {
  bool deleted = false;
  for (int i = 0; i < state.deletion_count; ++i) {
    const MenuName& file = state.deletions[i];
    core::Text path;
    if (OpenedByAnEntry(file.view()) || !JoinMenuPath(file.view(), path)) continue;
    int16_t status;
    tk::DeleteFile(path.view(), status);
    deleted = deleted || status == pc::kOk;
  }
  state.deletion_count = 0;
  return deleted;
}

// The menu on screen is not deleted with an entry of its own that opens
// it: the editor shows it.
void ChooseToDelete(const MenuName& file) {
  if (menu::SameMenuName(file.view(), Current().file.view())) return;
  if (OpenMenu* held = Held(file.view())) {
    if (!held->on_disk) {
      ForgetIfOrphan(file.view());
      return;
    }
  }
  core::Text question(" Delete the menu file ");
  question.append(file.view());
  question.append(" too? Y/N ");
  if (Ask(question.view(), "YN") != 'Y') return;
  if (OpenedByAnEntry(file.view())) {
    core::Text message(" ");
    message.append(file.view());
    message.append(" stays: another entry opens it ");
    Say(message.view());
    return;
  }
  if (state.deletion_count == kPendingDeletes) {
    Refuse(" Too many menu files to delete at once: save with F2 first ");
    return;
  }
  state.deletions[state.deletion_count++] = file;
  if (OpenMenu* held = Held(file.view())) Forget(*held);
}

bool IsTopMenu() {
  return tk::TRIMMED(Current().table.parent_name.view()) == menu::kNoParent ||
         menu::SameMenuName(Current().file.view(), menu::kTopMenuFile);
}

// The title typed into its field on row 25; false after Esc.
bool AskTitle(core::Text& title) {
  ShowMessage("");
  HidePointer();
  tk::PutText("Menu title", menu::kBarRow, kTitleLabelCol, state.colours.item, 0, 1);
  ShowPointer();
  for (;;) {
    int16_t ending = 0;
    tk::EditFormField(title, menu::kBarRow, kTitleCol, menu::kTextWidth, state.colours.highlight, ending, 0);
    if (ending == tk::key::kEsc) return false;
    if (ending != 0) continue;
    const menu::Rule rule = menu::CheckValue(menu::kText, title.view());
    if (rule == menu::Rule::kKept) return true;
    tk::BEEPERR();
    HidePointer();
    tk::CENTER(RuleMessage("menu title", rule).view(), menu::kDescriptionRow, state.colours.item);
    ShowPointer();
  }
}

}  // namespace

void Select(int16_t slot) { state.selection = slot; }

void OpenEntry() {
  if (Selected().is_empty()) {
    NewEntry();
  } else if (Selected().is_submenu()) {
    OpenSubMenu();
  } else {
    EditSelected();
  }
}

void EditSelected() {
  if (Selected().is_empty()) {
    NewEntry();
    return;
  }
  EditSlot(Selected());
}

void NewEntry() {
  if (!Selected().is_empty()) {
    Refuse(SlotMessage(" Slot ", state.selection, " is in use: Enter edits it, Del deletes it ").view());
    return;
  }
  menu::MenuItem blank;
  blank.clear();
  EditSlot(blank);
}

void DeleteEntry() {
  if (Selected().is_empty()) {
    Refuse(SlotMessage(" Slot ", state.selection, " is empty ").view());
    return;
  }
  core::Text question(" Delete");
  question.append(EntryName(state.selection).view());
  question.append("? Y/N ");
  if (Ask(question.view(), "YN") != 'Y') return;
  const menu::MenuItem old = Selected();
  Selected().clear();
  Current().changed = true;
  DrawScreen();
  MenuName file;
  if (SubMenuOf(old, file)) ChooseToDelete(file);
}

void MoveEntry(int step) {
  const int target = state.selection + step;
  if (target < 1 || target > menu::kSlots) {
    tk::BEEPERR();
    return;
  }
  menu::MenuItem& here = Selected();
  menu::MenuItem& there = Current().table.items[target - 1];
  const menu::MenuItem moved = here;
  here = there;
  there = moved;
  Current().changed = true;
  state.selection = static_cast<int16_t>(target);
}

void CopyEntry() {
  if (Selected().is_empty()) {
    Refuse(SlotMessage(" Slot ", state.selection, " is empty: nothing to copy ").view());
    return;
  }
  state.clipboard = Selected();
  state.clipboard_full = true;
  Say(SlotMessage(" Entry ", state.selection, " copied: F6 puts it into the highlighted slot ").view());
}

void PasteEntry() {
  if (!state.clipboard_full) {
    Refuse(" Nothing copied yet: F5 copies the highlighted entry ");
    return;
  }
  MenuName file;
  if (SubMenuOf(state.clipboard, file) && IsHereOrAbove(file.view())) {
    Refuse(RuleMessage("menu file", menu::Rule::kSubMenuLoop).view());
    return;
  }
  if (!Selected().is_empty()) {
    core::Text question(" Replace");
    question.append(EntryName(state.selection).view());
    question.append(" with the copied entry? Y/N ");
    if (Ask(question.view(), "YN") != 'Y') return;
  }
  if (!PutEntry(state.selection, state.clipboard)) return;
  if (!SubMenuOf(state.clipboard, file) || IsOwnSubMenu(file)) return;
  DrawScreen();
  Say(RuleMessage(file.view(), menu::Rule::kSeveralParents).view());
}

void EditTitle() {
  if (IsTopMenu()) {
    Refuse(" The shell always shows the top menu as Main Menu ");
    return;
  }
  core::Text title = state.title;
  if (!AskTitle(title)) return;
  MenuName parent_file;
  OpenMenu* parent = nullptr;
  int16_t status;
  if (!parent_file.assign(Current().table.parent_name.view()) ||
      Open(parent_file.view(), parent, status) != Opened::kHeld) {
    Refuse(" The parent menu cannot be read: the title is the text of its entry ");
    return;
  }
  // The parent is held now and is to change, so its place is not free.
  const Children children = ChildrenOf(Current().file.view());
  if (children.unread > FreePlaces() - (parent->changed ? 0 : 1)) {
    Refuse(kNoRoom);
    return;
  }
  for (menu::MenuItem& item : parent->table.items) {
    MenuName opened;
    if (!SubMenuOf(item, opened) || !menu::SameMenuName(opened.view(), Current().file.view())) continue;
    item.set_field(menu::kText, title.view());
    parent->changed = true;
  }
  Retitle(children, Current().file.view(), title.view());
  state.title = tk::TRIMMED(title.view());
}

bool Save() {
  if (!AnyChanged()) {
    Say(" Nothing to save ");
    return true;
  }
  // New menu files first, so that no saved entry opens a file not yet there.
  bool written = false;
  for (bool new_files : {true, false}) {
    for (OpenMenu& menu : state.menus) {
      if (!menu.in_use || !menu.changed || menu.on_disk == new_files) continue;
      const Saved saved = SaveMenu(menu);
      if (saved == Saved::kStopped) return false;
      written = written || saved == Saved::kWritten;
      DrawScreen();
    }
  }
  written = DeleteChosenFiles() || written;
  DrawScreen();
  Say(written ? " Saved " : " Nothing to save ");
  return true;
}

bool Back() {
  const core::Text parent = tk::TRIMMED(Current().table.parent_name.view());
  if (parent == menu::kNoParent) {
    if (!AnyChanged()) return false;
    const char answer = Ask(" S: save the changes   D: discard them   Esc: go on editing ", "SD",
                            " There are changes that are not saved ");
    if (answer == 'D') return false;
    return answer == 'S' ? !Save() : true;
  }
  MenuName file;
  core::Text title = Current().table.parent_title;
  if (!file.assign(parent.view())) {
    file.assign(menu::kTopMenuFile);
    title.assign(menu::kTopTitle);
  }
  OpenMenu* menu = nullptr;
  int16_t status;
  Opened opened = Open(file.view(), menu, status);
  if (opened == Opened::kMissing && !menu::SameMenuName(file.view(), menu::kTopMenuFile)) {
    title.assign(menu::kTopTitle);
    file.assign(menu::kTopMenuFile);
    opened = Open(file.view(), menu, status);
  }
  if (opened == Opened::kHeld) {
    ShowMenu(*menu, title.view());
  } else if (opened == Opened::kUnreadable) {
    Refuse(CannotRead(file.view(), status).view());
  } else {
    Refuse(opened == Opened::kNoRoom ? kNoRoom : " The parent menu cannot be read ");
  }
  return true;
}

}  // namespace editor
