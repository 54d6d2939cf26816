// The installer's screens and its launcher script as its tables give them,
// for every test that reads them (on the headless machine, on DOS).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace setup_test {

// A text written at a row and column, in one attribute.
struct Placed {
  int row, col;
  std::string_view text;
  uint8_t attr;
};

inline constexpr Placed kTitle = {1, 55, " TAVSETUP  Version 1.24.1", 0x0E};
inline constexpr std::string_view kCopyright = "Copyright (c) 2026 Tavlo Developers";  // centred on row 25
inline constexpr uint8_t kCopyrightAttr = 0x0E;
inline constexpr int kCopyrightRow = 25;

// First screen: the prompts and their input fields.
inline constexpr Placed kFirstPrompt = {3, 2, "Enter the first header line (50 characters max)", 0x0B};
inline constexpr Placed kSecondPrompt = {6, 2, "Enter the second header line (50 characters max)", 0x0B};
struct Field {
  int row, col, width;
  uint8_t attr;
};
inline constexpr Field kFirstField = {4, 2, 50, 0x74};
inline constexpr Field kSecondField = {7, 2, 50, 0x74};

// Second screen: the messages of the script and of the launcher image.
inline constexpr Placed kCreatingScript = {2, 2, " Creating TAVLOOP.TAB... ", 0x0B};
inline constexpr Placed kScriptDone = {4, 2, " Done. ", 0x0B};
inline constexpr Placed kReadingImage = {6, 2, " Reading TAVLOOP data... ", 0x0B};
inline constexpr Placed kWritingImage = {8, 2, " Writing TAVLOOP.COM... ", 0x0B};
inline constexpr Placed kImageDone = {10, 2, " Done. ", 0x0B};
inline constexpr int kEndCursorRow = 14, kEndCursorCol = 1;

// TAVLOOP.TAB for these header lines, as typed: 33 lines, each with CR LF.
std::string ScriptText(std::string_view line1, std::string_view line2);

}  // namespace setup_test
