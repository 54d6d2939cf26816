// The editor's screen: the menu as users see it, with the editor's title
// line and bar, and the messages and questions of row 25.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/text.h"
#include "menu/menufile.h"
#include "menu/menurules.h"
#include "platform/pc.h"

namespace editor {

// The frame, drawn once and kept as the background of every repaint.
void DrawFrame();

// The whole screen from the state: title line, menu title, slots, the
// highlight, the description row and the bar.
void DrawScreen();

// The key a label of the bar stands for, under a cell of row 25; false
// when the cell holds no label.
bool BarKeyAt(int16_t row, int16_t col, pc::KeyStroke& key);

// A framed box over the menu in the editor's colours, its title in the top
// border, a shadow to its lower right; its interior is blank.
void DrawBox(int16_t top, int16_t left, int16_t bottom, int16_t right, std::string_view title);

// A message centred on row 25 until a key or 3 seconds, then the bar again.
void Say(std::string_view message);
// The error beep and the message: a value or a command refused.
void Refuse(std::string_view message);
// A message on row 25 that stays until row 25 is drawn again.
void ShowMessage(std::string_view message);

// A question on row 25, answered with one of the letters in answers (either
// case); the answer in capitals, or 0 for Esc. Other keys beep. What the
// question is about, when given, stands on row 24 meanwhile.
char Ask(std::string_view question, std::string_view answers, std::string_view about = {});

// What a broken rule means for the field or thing it concerns, as a
// sentence for row 25: " Password has lower-case letters, which users could never type ".
core::Text RuleMessage(std::string_view subject, menu::Rule rule);

}  // namespace editor
