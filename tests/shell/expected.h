// The menu shell's screens as its tables give them: the menu background,
// the texts of the menu screen, the help box and the messages. Every test
// that reads a shell screen (on the headless machine, in a terminal, on DOS)
// compares with these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace shell_test {

// Colour roles in the colour scheme and in the monochrome scheme.
struct Roles {
  uint8_t highlight, item, title, shade, header, version;
};
inline constexpr Roles kColourRoles = {0x74, 0x0E, 0x03, 0x03, 0x70, 0x71};
inline constexpr Roles kMonoRoles = {0x70, 0x07, 0x0F, 0x0F, 0x0F, 0x0F};

// One cell of the menu background image of rows 1 to 24.
struct Cell {
  uint8_t ch, attr;
};
Cell Background(int row, int col, bool mono);
// The cells of rows 1 to 24 that start-up and DrawMenu write over the
// background: the configuration symbol, the clock, the header and version
// lines, the title row and the 26 slots.
bool WrittenOverBackground(int row, int col);

inline constexpr uint8_t kConfigurationSymbol = 0x15;
inline constexpr int kClockRow = 1, kClockCol = 71, kClockCells = 7;
inline constexpr std::string_view kVersionText = " TAVPICK Version 1.24.0";
inline constexpr std::string_view kBottomBar = " [ALT-X] Exit Now  [ALT-M] Main Menu  [ALT-H] Help ";
inline constexpr int kBottomBarCol = 16;
// The bar's labels, on row 25, as the columns a click acts on.
struct Label {
  int first_col, last_col;
};
inline constexpr Label kExitLabel = {18, 22}, kMainLabel = {36, 40}, kHelpLabel = {55, 59};

// The help box: its frame and its lines of text.
inline constexpr int kHelpTop = 4, kHelpLeft = 18, kHelpBottom = 24, kHelpRight = 64;
struct HelpLine {
  int row, col;
  std::string_view text;
  bool heading;
};
inline constexpr HelpLine kHelpLines[] = {
    {5, 31, "Movement and Selection", true},
    {6, 20, "Use the direction keys to move the high-", false},
    {7, 20, "lighted bar from one selection to another", false},
    {8, 20, "and then press ENTER to make the selection.", false},
    {9, 20, "You may use the mouse by double clicking", false},
    {10, 20, "with the left mouse button on the item you", false},
    {11, 20, "wish to choose.  Items may also be selected", false},
    {12, 20, "by typing the menu letter next to each", false},
    {13, 20, "entry.", false},
    {14, 38, "Exiting", true},
    {15, 20, "Press ESCAPE or click the right mouse", false},
    {16, 20, "button to load the previous menu or exit.", false},
    {17, 33, "Menu Configuration", true},
    {18, 20, "If you have been given permission by your", false},
    {19, 20, "network administrator, you may press ALT-C", false},
    {20, 20, "or double click the left mouse button on", false},
    {21, 20, "the symbol in the upper left corner of the", false},
    {22, 20, "screen to access the menu configuration", false},
    {23, 20, "program.", false},
};
// The attribute of the i-th character of a help line: 0x03 for headings and
// the words ENTER, ESCAPE and ALT-C, 0x0E for the rest.
uint8_t HelpTextAttr(const HelpLine& line, std::size_t i);
inline constexpr std::string_view kPressAnyKey = " Press any key to continue ";

// Messages, centred on their row.
inline constexpr std::string_view kMainMenuMissing = " MAIN.MNU not found... See your network administrator ";
inline constexpr std::string_view kInvalidPassword = " Invalid Password ";
inline constexpr std::string_view kEnterPassword = " Enter password   ";  // at row 24, column 22
inline constexpr std::string_view kEditorMissing =
    " Configuration Program not available... see your network administrator. ";
inline constexpr std::string_view kLoadingEditor = " Loading Configuration Program... ";
// The start of the message of a launch whose hand-off files cannot be written.
inline constexpr std::string_view kHandOffFailed = "Cannot write the hand-off files";

}  // namespace shell_test
