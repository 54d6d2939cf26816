// The held menus and the walks over the folder's menus.
#include "editor/menus.h"

#include "menu/menurules.h"
#include "platform/pc.h"
#include "toolkit/files.h"
#include "toolkit/helpers.h"

namespace editor {

namespace {

// Keeps a fixed set of menu places in the shared state and moves menus between them and the
// folder. Opening or creating a menu first needs a place, which may cost an unchanged menu its
// own; the changed flag is what protects unsaved work from that. Reading and writing also refresh
// a signature of the file's bytes. The walks up the parent links and down the sub-menu entries ask
// the held menus first and the folder second, so unsaved edits count.
constexpr int kMostMenus = 48;      // menus one walk keeps track of
// The bound also ends a walk over parent links that form a ring: two menus naming each other stop
// it after 32 steps.
constexpr int kMostParents = 32;    // parent links followed up to the top menu

// A place for another menu: an unused one, else one whose menu is neither
// changed nor on screen, which is let go.
OpenMenu* FreePlace() {
  for (OpenMenu& menu : state.menus)
    if (!menu.in_use) return &menu;
  for (int i = 0; i < kOpenMenus; ++i) {
    OpenMenu& menu = state.menus[i];
    if (i != state.current && !menu.changed) {
      // Pointers to this place will soon mean another menu, so one got from Held or Open must not
      // be kept across a later Open or Create.
      Forget(menu);
      return &menu;
    }
  }
  return nullptr;
}

pc::Status Read(OpenMenu& menu) {
  core::Text path;
  if (!JoinMenuPath(menu.file.view(), path)) return pc::kPathNotFound;
  // The signature is taken before the table: if another program rewrites the file between the two,
  // the stored signature is the old one and a later comparison shows the difference.
  pc::Status status = Signature(menu.file.view(), menu.signature);
  if (status == pc::kOk) status = menu::ReadMenuFile(path.view(), menu.table, state.key.view());
  return status;
}

// The parent name of a menu, held or in its file; false when it has none
// that names a menu file.
bool ParentOf(const MenuName& file, MenuName& parent) {
  core::Text name, title;
  if (const OpenMenu* held = Held(file.view())) {
    name = held->table.parent_name;
  } else {
    core::Text path;
    if (!JoinMenuPath(file.view(), path) || menu::ReadParentLink(path.view(), state.key.view(), name, title) != 0)
      return false;
  }
  return parent.assign(name.view());
}

// The command counts as a menu name only in a sub-menu entry; a program entry with the same text
// opens no menu.
bool Opens(const menu::MenuItem& item, std::string_view file) {
  return item.is_submenu() && menu::SameMenuName(item.command.view(), file);
}

}  // namespace

OpenMenu* Held(std::string_view file) {
  for (OpenMenu& menu : state.menus)
    if (menu.in_use && menu::SameMenuName(menu.file.view(), file)) return &menu;
  return nullptr;
}

Opened Open(std::string_view file, OpenMenu*& menu, int16_t& status) {
  status = pc::kOk;
  menu = Held(file);
  if (menu) return Opened::kHeld;
  MenuName name;
  if (!name.assign(file) || !MenuFileExists(name.view())) return Opened::kMissing;
  OpenMenu* place = FreePlace();
  if (!place) return Opened::kNoRoom;
  place->file = name;
  place->changed = false;
  place->on_disk = true;
  status = Read(*place);
  if (status != pc::kOk) return Opened::kUnreadable;
  // Set only after a good read, so a failure leaves the place unused and the caller's pointer
  // null.
  place->in_use = true;
  menu = place;
  return Opened::kHeld;
}

// Looks neither at the held menus nor at the folder: the caller must know the name is new, since
// with two places of one name Held would find just the first.
Opened Create(std::string_view file, std::string_view parent_name, std::string_view parent_title,
              OpenMenu*& menu) {
  menu = nullptr;
  MenuName name;
  if (!name.assign(file)) return Opened::kMissing;
  OpenMenu* place = FreePlace();
  if (!place) return Opened::kNoRoom;
  place->in_use = true;
  place->file = name;
  place->table.clear();
  place->table.parent_name.assign(parent_name);
  place->table.parent_title.assign(tk::TRIMMED(parent_title).view());
  place->changed = true;
  place->on_disk = false;
  place->signature = 0;
  menu = place;
  return Opened::kHeld;
}

// Uses the same test as FreePlace, and the two must stay alike. With one unused place, the menu on
// screen, one changed and one unchanged menu, the count is 2.
int FreePlaces() {
  int free = 0;
  for (int i = 0; i < kOpenMenus; ++i)
    if (!state.menus[i].in_use || (i != state.current && !state.menus[i].changed)) ++free;
  return free;
}

void Forget(OpenMenu& menu) {
  menu.in_use = false;
  menu.changed = false;
  menu.file.clear();
}

void ForgetIfOrphan(std::string_view file) {
  OpenMenu* orphan = Held(file);
  if (!orphan || orphan->on_disk || orphan == &Current()) return;
  for (const OpenMenu& menu : state.menus) {
    if (!menu.in_use) continue;
    for (const menu::MenuItem& item : menu.table.items)
      if (Opens(item, file)) return;
  }
  Forget(*orphan);
}

bool AnyChanged() {
  for (const OpenMenu& menu : state.menus)
    if (menu.in_use && menu.changed) return true;
  return state.deletion_count > 0;
}

bool IsMissing(int16_t status) { return status == pc::kFileNotFound || status == pc::kPathNotFound; }

bool MenuFileExists(std::string_view file) {
  core::Text path;
  if (!JoinMenuPath(file, path)) return false;
  pc::FileHandle handle;
  const pc::Status status = pc::file_open_read(path.view(), handle);
  if (status == pc::kOk) static_cast<void>(pc::file_close(handle));  // only read
  // Access denied still counts as there, so Open goes on to the read and reports the menu as
  // unreadable, not missing.
  return !IsMissing(status);
}

core::Text CannotRead(std::string_view file, int16_t status) {
  core::Text path;
  JoinMenuPath(file, path);
  const std::string_view reason = menu::ReadFailure(path.view(), status);
  const std::string_view dos = tk::StatusName(status);
  core::Text message(" Cannot read ");
  message.append(file);
  message.append(": ");
  message.append(reason.empty() ? std::string_view("DOS error") : reason);
  if (!dos.empty() && dos != reason) {
    message.append(" (");
    message.append(dos);
    message.append(")");
  }
  message.append(" ");
  return message;
}

// FNV-1a over every byte: a file that another program rewrote with other
// content gives another signature.
pc::Status Signature(std::string_view file, uint32_t& signature) {
  constexpr uint32_t kOffsetBasis = 2166136261u;
  constexpr uint32_t kPrime = 16777619u;
  signature = kOffsetBasis;
  core::Text path;
  if (!JoinMenuPath(file, path)) return pc::kPathNotFound;
  pc::FileHandle handle;
  pc::Status status = pc::file_open_read(path.view(), handle);
  if (status != pc::kOk) return status;
  uint8_t buffer[256];
  uint16_t got = 0;
  // A read of 0 bytes ends the file. After a failed read the signature covers just part of it, so
  // the status must be checked first.
  while ((status = pc::file_read(handle, buffer, sizeof buffer, got)) == pc::kOk && got > 0)
    for (uint16_t i = 0; i < got; ++i) signature = (signature ^ buffer[i]) * kPrime;
  static_cast<void>(pc::file_close(handle));  // only read
  return status;
}

pc::Status Reread(OpenMenu& menu) {
  const pc::Status status = Read(menu);
  if (status == pc::kOk) {
    menu.changed = false;
    menu.on_disk = true;
  }
  return status;
}

pc::Status Write(OpenMenu& menu) {
  core::Text path;
  if (!JoinMenuPath(menu.file.view(), path)) return pc::kPathNotFound;
  const pc::Status status = menu::WriteMenuFile(path.view(), menu.table, state.key.view());
  if (status != pc::kOk) return status;
  menu.changed = false;
  menu.on_disk = true;
  // The file's bytes are new, so the old signature no longer fits them. Failing to take the new
  // one does not undo the save: 0 is stored and the result is still good.
  if (Signature(menu.file.view(), menu.signature) != pc::kOk) menu.signature = 0;
  return pc::kOk;
}

bool IsHereOrAbove(std::string_view file) {
  MenuName at = Current().file;
  for (int step = 0; step < kMostParents; ++step) {
    if (menu::SameMenuName(at.view(), file)) return true;
    MenuName parent;
    if (!ParentOf(at, parent)) return false;
    at = parent;
  }
  return false;
}

bool OpenedByAnEntry(std::string_view file) {
  // The array is both the queue and the record of menus met: next walks along it while new
  // children are added behind, so menus that open one another are each visited once.
  MenuName seen[kMostMenus];
  int count = 0;
  seen[count++].assign(menu::kTopMenuFile);
  for (int next = 0; next < count; ++next) {
    const menu::MenuTable* table = nullptr;
    if (const OpenMenu* held = Held(seen[next].view())) {
      table = &held->table;
    } else {
      core::Text path;
      if (!JoinMenuPath(seen[next].view(), path) ||
          menu::ReadMenuFile(path.view(), state.scratch, state.key.view()) != 0)
        continue;
      table = &state.scratch;
    }
    for (const menu::MenuItem& item : table->items) {
      if (!item.is_submenu()) continue;
      if (Opens(item, file)) return true;
      MenuName child;
      if (!child.assign(item.command.view())) continue;
      bool known = false;
      for (int i = 0; i < count && !known; ++i) known = menu::SameMenuName(seen[i].view(), child.view());
      if (known) continue;
      if (count == kMostMenus) return true;
      seen[count++] = child;
    }
  }
  return false;
}

}  // namespace editor
