// The field editor behind INPSTR, its masked form and a form's fields, as a
// state machine fed keys: it edits the text it was given one key at a time
// and says what each key did, so that the loop feeding it only draws and
// beeps. It touches neither the screen nor the keyboard.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/text.h"
#include "platform/pc.h"

namespace tk {

// What a field takes besides the plain field editor's rules.
struct FieldRules {
  bool form;                 // starts with the text given, Tab ends it too, and every ending keeps the text
  std::string_view refused;  // characters refused besides those the field editor refuses
};

class Field {
 public:
  // What one key did to the field.
  enum class Step : uint8_t {
    kNone,      // no key (both codes 0): nothing changed
    kAppended,  // the character went on the end of the text
    kErased,    // the last character went (Backspace)
    kReplaced,  // a full one-character form field took the character in place of its own
    kRefused,   // nothing changed; the error beep is due
    kFinished,  // the key ended the field: text and ending key are final
  };

  // Edits text in place. A plain field empties it; a form's field keeps it,
  // cut to max_length (none below 0).
  Field(core::Text& text, int16_t max_length, FieldRules rules);

  // One key: Enter ends with ending key 0, Esc with 27, Tab in a form with 9,
  // a key without a character with its scan code; a plain field ended by Esc
  // or such a key is empty. Backspace erases the last character; a character
  // of codes 32 to 127 not refused is appended while there is room (a full
  // one-character form field takes it in place of its own); every other key
  // is refused. Once finished, every key is refused.
  Step feed(pc::KeyStroke stroke);

  const core::Text& text() const { return text_; }
  bool finished() const { return finished_; }
  int16_t ending_key() const { return ending_key_; }  // once finished

 private:
  Step finish(int16_t ending_key, bool keep_text);
  bool accepted(uint8_t c) const;

  core::Text& text_;
  int16_t max_length_;
  FieldRules rules_;
  bool finished_ = false;
  int16_t ending_key_ = 0;
};

}  // namespace tk
