// The rules of a valid menu: what the shell needs of each field, of each
// entry and of the links between menus to behave as its users expect.
//
// tavmenu refuses (compile) or reports (check) what breaks them, and the menu
// editor refuses a change that would break one, so all three judge a menu by
// the same rules and explain it in the same words.
#pragma once

#include <cstdint>
#include <string_view>

#include "menu/menufile.h"

namespace menu {

enum class Rule : uint8_t {
  kKept,                  // nothing is broken
  // a value of one field
  kTooLong,               // longer than its field
  kCharacters,            // a character outside codes 32 to 126
  kBatchCharacters,       // an item text holding < > | or %, which its launch batch would act on
  kPasswordCharacters,    // a password character outside codes 32 to 127
  kFlagValue,             // a flag that is neither "Y" nor blank
  kPasswordSmallLetters,  // the shell compares what is typed in capitals
  kPasswordBlankAtEdge,   // the shell trims the stored password
  kLocationDrive,         // a program entry's location that does not start with a drive
  kMenuFileName,          // a sub-menu entry's command that is not a menu file name
  kDeviceName,            // a sub-menu entry's command that names a DOS device (CON.MNU is the console)
  kCommandEmpty,          // an entry with a text but no command does nothing (warning)
  // the links between menus
  kTopMenuParent,         // the top menu's parent is not "None"
  kOpensTopMenu,          // an entry that opens the top menu: a loop of sub-menus
  kSubMenuLoop,           // an entry that opens its own menu or one above it
  kSubMenuMissing,        // an entry opens a menu file that does not exist
  kParentName,            // a sub-menu's parent is not the menu that opens it
  kParentTitle,           // a sub-menu's parent title is not the title its parent is shown with (warning)
  kSeveralParents,        // a menu opened from more than one menu (warning)
  kUnreached,             // a menu that no entry of a reachable menu opens (warning)
};

// False for the rules that only warn: the menu works, but not as it seems to.
bool IsError(Rule rule);

// Why the rule matters, as a phrase that follows the name of what breaks it
// ("the password" + " has small letters..."); short enough for row 25.
std::string_view Reason(Rule rule);

// The value of one field as it would be stored (trailing blanks allowed):
// length, characters, flag values, password letters. kKept when it may be.
Rule CheckValue(FieldIndex field, std::string_view value);

// The whole entry: each field's value, then how the fields go together. The
// first broken rule, and in field the field it concerns.
Rule CheckEntry(const MenuItem& item, FieldIndex& field);

// A program entry's location: blank (the current directory) or a drive
// such as C: and the directory on it.
Rule CheckLocation(std::string_view location);

// A sub-menu entry's command: a menu file name (NAME.MNU) other than the top menu's.
Rule CheckSubMenuName(std::string_view command);

// A sub-menu entry's command that names the top menu, which is no menu's
// sub-menu: its parent is "None", so Esc from it would leave the shell.
bool NamesTopMenu(std::string_view command);

// The top menu's parent link.
Rule CheckTopMenu(const MenuTable& top);

// The parent link of a sub-menu opened from the menu in opener_file, which
// is shown with opener_title.
Rule CheckParentLink(const MenuTable& sub_menu, std::string_view opener_file, std::string_view opener_title);

// A name DOS keeps for a device (CON, NUL, AUX, PRN, COM1 to COM4, LPT1 to
// LPT3, CLOCK$), in any letter case: with any extension it opens the
// device, never a file (CON.MNU reads the keyboard).
bool IsDeviceName(std::string_view base);

// 1 to 8 characters that DOS allows in a file name, no extension, and no
// device's name.
bool IsDosBaseName(std::string_view name);

// A file name and nothing else: a DOS base name, then perhaps a dot and up
// to 3 more such characters. No drive, no folder, no "." or "..": the name
// of a file in the folder it is looked for in, never a path out of it.
bool IsPlainFileName(std::string_view name);

// A menu file's name: a DOS base name and .MNU, in any letter case, trimmed.
bool IsMenuFileName(std::string_view name);

// Two menu file names that name one file: trimmed, in any letter case.
bool SameMenuName(std::string_view a, std::string_view b);

}  // namespace menu
