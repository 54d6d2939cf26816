// Menu files: the 26-slot menu table, the parent link, the 210-line file of
// scrambled fixed-width fields, and the string scrambler with its key.
//
// The shell reads menu files with this module; every other program that
// reads or writes them (the menu tool, a configuration program) uses it too,
// so the format lives in one place.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/text.h"
#include "platform/pc.h"

namespace menu {

constexpr int kSlots = 26;          // letters A to Z
constexpr int kItemFields = 8;      // fields of one item record, in file order
constexpr int kMenuLines = kSlots * kItemFields + 2;  // 208 field lines, parent name, parent title

// The item fields in file order, and the width each one always has.
enum FieldIndex : int { kText = 0, kDescription, kLocation, kCommand, kPause, kPrompt, kParameterPrompt, kPassword };
constexpr uint8_t kTextWidth = 30;
constexpr uint8_t kDescriptionWidth = 50;
constexpr uint8_t kLocationWidth = 20;
constexpr uint8_t kDriveWidth = 2;  // a program entry's location: the drive, then its directory
constexpr uint8_t kDirectoryWidth = kLocationWidth - kDriveWidth;
constexpr uint8_t kCommandWidth = 30;
constexpr uint8_t kFlagWidth = 1;
constexpr uint8_t kParameterPromptWidth = 50;
constexpr uint8_t kPasswordWidth = 10;
inline constexpr uint8_t kFieldWidths[kItemFields] = {kTextWidth,         kDescriptionWidth, kLocationWidth,
                                                      kCommandWidth,      kFlagWidth,        kFlagWidth,
                                                      kParameterPromptWidth, kPasswordWidth};
// The most bytes of a menu file its reader takes, the LF after each CR not
// counted: 208 field lines at their full width and the two parent lines at
// the longest a text is kept, each with its CR. A file that needs more for
// its 210 lines is no menu file.
constexpr uint16_t MenuFileMostBytes() {
  uint16_t record = 0;
  for (uint8_t width : kFieldWidths) record = static_cast<uint16_t>(record + width + 1);
  return static_cast<uint16_t>(kSlots * record + 2 * (core::Text::kMax + 1));
}
constexpr uint16_t kMenuFileMostBytes = MenuFileMostBytes();
static_assert(kMenuFileMostBytes == 5712, "26 records of 192 bytes and 8 CRs, two parent lines of 255 and a CR");

// The fields by name, as messages say them.
inline constexpr std::string_view kFieldNames[kItemFields] = {
    "item text", "description", "location", "command", "pause flag", "prompt flag", "parameter prompt", "password"};

inline constexpr std::string_view kTopMenuFile = "MAIN.MNU";  // the menu the shell starts with
inline constexpr std::string_view kMenuExtension = ".MNU";
inline constexpr std::string_view kNoParent = "None";         // the parent name of the top menu
inline constexpr std::string_view kMenuMark = "[menu]";       // the location of a sub-menu entry
inline constexpr std::string_view kStartTitle = " Main Menu ";  // the top menu's title when the shell starts
inline constexpr std::string_view kTopTitle = "Main Menu";    // the top menu's title after Alt-M
inline constexpr char kYes = 'Y';                             // the one value that sets a flag

struct MenuItem {
  core::Field<kTextWidth> text;                          // shown in the slot; title of the sub-menu it opens
  core::Field<kDescriptionWidth> description;            // row 24 while highlighted
  core::Field<kLocationWidth> location;                  // "[menu]" marks a sub-menu; else drive + directory
  core::Field<kCommandWidth> command;                    // command line, or the sub-menu's file name
  core::Field<kFlagWidth> pause;                         // "Y": pause after the program
  core::Field<kFlagWidth> prompt;                        // "Y": ask for parameters
  core::Field<kParameterPromptWidth> parameter_prompt;   // text in front of the parameter field
  core::Field<kPasswordWidth> password;                  // blanks: none; else upper case, blank-padded

  char* field(int index);            // bytes of field 0 to 7 in file order
  const char* field(int index) const;
  std::string_view field_view(int index) const;  // field 0 to 7 at its full width
  void set_field(int index, std::string_view text);  // stored cut or blank-padded to the field's width
  void clear();                      // every field blank: an empty slot
  bool is_empty() const;             // every field blank
  bool is_submenu() const;           // location starts with "[menu]"
};

struct MenuTable {
  MenuItem items[kSlots];            // slot 1 is items[0]
  core::Text parent_name;            // file name of the parent menu, "None" on the top menu
  core::Text parent_title;

  void clear();                      // every field blank, both parent texts empty
};

// The system's scramble key: 21 distinct printable characters, overridden by
// the environment variable TAVKEY. False, with a message for the user in
// error, when TAVKEY is set to anything but 21 distinct characters of codes
// 33 to 126.
bool ScrambleKey(core::Text& key, core::Text& error);

// Each byte XOR the key byte (key restarting at every call) XOR 0x80; its own
// inverse. Nothing changes when the text or the key is empty.
void Scramble(core::Text& text, std::string_view key);
void Scramble(char* bytes, std::size_t size, std::string_view key);

// Reads and unscrambles a menu file into the table: each field line cut or
// blank-padded to its width before unscrambling, the parent lines read only
// when present. A short or truncated file is not an error; a read that
// fails is, since what it leaves in the table is not the menu, and so is a
// file larger than a menu file can be (kInvalidFormat) or, on the host, one
// that is no regular file. Status of the open or of the failed read.
[[nodiscard]] pc::Status ReadMenuFile(std::string_view dos_name, MenuTable& table, std::string_view key);

// Why ReadMenuFile failed with status on the file dos_name, in words for a
// message. For a file that is there: "permission denied", "not a regular
// file" (a folder, a device, a FIFO) or "larger than a menu file can be";
// else the name of the status (tk::StatusText), empty for one without one.
std::string_view ReadFailure(std::string_view dos_name, int16_t status);

// A menu file's content: the table and the key that scrambles it.
struct MenuFileContent {
  const MenuTable* table;
  std::string_view key;
};

// Writes a MenuFileContent into an open file (a tk::ContentWriter): 208 field
// lines at full width and the two parent lines, scrambled, CR LF after each.
// Status of the first failure.
[[nodiscard]] pc::Status WriteMenuLines(pc::FileHandle file, const void* content);

// Writes the table as the menu file dos_name, whole or not at all: through a
// temporary file that then replaces the old one (tk::ReplaceFile), so a shell
// reading the menu at the same time sees the old menu or the new one.
[[nodiscard]] pc::Status WriteMenuFile(std::string_view dos_name, const MenuTable& table, std::string_view key);

// The parent link of a menu file alone: both texts empty when the file ends
// after its field lines. Status of the open.
[[nodiscard]] pc::Status ReadParentLink(std::string_view dos_name, std::string_view key, core::Text& parent_name,
                       core::Text& parent_title);

}  // namespace menu
