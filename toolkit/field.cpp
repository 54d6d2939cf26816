// Field: the field editor's keys, in the order the editor weighs them.
#include "toolkit/field.h"

#include "toolkit/helpers.h"
#include "toolkit/keycodes.h"

namespace tk {

Field::Field(core::Text& text, int16_t max_length, FieldRules rules)
    : text_(text), max_length_(max_length), rules_(rules) {
  if (!rules_.form) text_.clear();
  if (static_cast<int>(text_.size()) > max_length_) text_.resize(max_length_ > 0 ? max_length_ : 0);
}

bool Field::accepted(uint8_t c) const {
  return FieldAccepts(c) && rules_.refused.find(static_cast<char>(c)) == std::string_view::npos;
}

Field::Step Field::finish(int16_t ending_key, bool keep_text) {
  if (!keep_text && !rules_.form) text_.clear();
  ending_key_ = ending_key;
  finished_ = true;
  return Step::kFinished;
}

Field::Step Field::feed(pc::KeyStroke stroke) {
  if (finished_) return Step::kRefused;
  const uint8_t c = stroke.ascii;
  if (c == 0) return stroke.scan == 0 ? Step::kNone : finish(stroke.scan, false);
  if (c == key::kBackspace) {
    if (text_.empty()) return Step::kRefused;
    text_.pop_back();
    return Step::kErased;
  }
  if (c == key::kEnter) return finish(0, true);
  if (c == key::kEsc) return finish(key::kEsc, false);
  if (c == key::kTab && rules_.form) return finish(key::kTab, true);
  if (!accepted(c)) return Step::kRefused;
  if (rules_.form && max_length_ == 1 && text_.size() == 1) {
    text_[0] = static_cast<char>(c);
    return Step::kReplaced;
  }
  if (static_cast<int>(text_.size()) >= max_length_ || text_.size() >= core::Text::kMax) return Step::kRefused;
  text_.push_back(static_cast<char>(c));
  return Step::kAppended;
}

}  // namespace tk
