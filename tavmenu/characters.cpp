// A walk through the source that knows just enough TOML to tell comments
// and strings from the rest, as the TOML library tells them: "#" up to the
// line end outside a string, basic strings "..." (with backslash escapes),
// literal strings '...', and the multi-line forms """...""" and '''...'''
// (whose closing run may hold up to two more quotes, which belong to the
// text). A quote starts a string only where a key or a value starts: inside
// a bare value such as a number the library reads every character up to the
// value's end, quotes too, so the walk follows where keys and values stand
// (after "=", in arrays and inline tables).
#include "tavmenu/characters.h"

#include <cstdint>
#include <cstdio>

namespace tavmenu {
namespace {

enum class Place {
  Plain,
  Run,  // a bare value (a number, a date, true ...) up to the character that ends it
  Comment,
  Basic,
  Literal,
  MultiBasic,
  Joining,  // in a multi-line basic string, the blanks and line ends after a line-ending backslash
  MultiLiteral,
};

// What the next token outside strings is: a key, a value, or what follows one.
enum class Expect { Key, Value, After };

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The UTF-8 sequence at text[i]: its length and code point; 0 when the
// bytes there are not UTF-8 (a stray continuation byte, a sequence cut
// short, an overlong form, a surrogate, or a code point past U+10FFFF).
std::size_t decode(std::string_view text, std::size_t i, uint32_t& code) {
  const auto byte = [&](std::size_t k) { return static_cast<uint8_t>(text[k]); };
  const uint8_t lead = byte(i);
  std::size_t length;
  uint32_t least;
  if (lead < 0x80) {
    code = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, least = 0x80, code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, least = 0x800, code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, least = 0x10000, code = lead & 0x07;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    code = code << 6 | (byte(i + k) & 0x3F);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

bool starts(std::string_view text, std::size_t i, std::string_view with) { return text.substr(i, with.size()) == with; }

bool is_ascii(std::string_view text, std::size_t i) { return i < text.size() && static_cast<uint8_t>(text[i]) < 0x80; }

// Blanks and line ends: tab, line feed, vertical tab, form feed, carriage
// return and space.
bool is_blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The characters that end a bare value.
bool ends_value(char c) { return is_blank(c) || c == ']' || c == '}' || c == ',' || c == '#'; }

// How many of the quotes from i on the closing run of a multi-line string
// takes: its three and up to two more.
std::size_t closing_run(std::string_view text, std::size_t i, char quote) {
  std::size_t n = 3;
  while (n < 5 && i + n < text.size() && text[i + n] == quote) ++n;
  return n;
}

std::string code_text(uint32_t code) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
  return text;
}

std::string escape_text(uint32_t code) {
  char text[16];
  std::snprintf(text, sizeof text, code <= 0xFFFF ? "\\u%04X" : "\\U%08X", static_cast<unsigned>(code));
  return text;
}

class Walk {
 public:
  explicit Walk(std::string_view text) : text_(text) {}

  // The place after the ASCII character at text[i], and how many characters
  // it and what it starts take.
  std::size_t step(std::size_t i);

  Place place() const { return place_; }

 private:
  std::size_t plain(std::size_t i);
  std::size_t open_string(std::size_t i, char quote);
  void close_string();
  bool inside(char bracket) const { return !brackets_.empty() && brackets_.back() == bracket; }

  std::string_view text_;
  Place place_ = Place::Plain;
  Expect expect_ = Expect::Key;
  Expect string_in_ = Expect::Key;  // where the string the walk is in started
  std::string brackets_;            // '[' an array, '{' an inline table, 'h' a table header
};

std::size_t Walk::step(std::size_t i) {
  const char c = text_[i];
  switch (place_) {
    case Place::Plain:
    case Place::Run: return plain(i);
    case Place::Comment:
      if (c == '\n') place_ = Place::Plain, expect_ = brackets_.empty() ? Expect::Key : expect_;
      return 1;
    case Place::Basic:
    case Place::Literal:
      if (c == '\n') {  // a line end ends a one-line string (the library refuses it there)
        close_string();
        return plain(i);
      }
      if (place_ == Place::Basic && c == '\\' && is_ascii(text_, i + 1)) return 2;
      if (c == (place_ == Place::Basic ? '"' : '\'')) close_string();
      return 1;
    case Place::Joining:
      if (is_blank(c)) return 1;
      place_ = Place::MultiBasic;
      return step(i);
    case Place::MultiBasic:
      if (c == '\\' && i + 1 < text_.size() && is_blank(text_[i + 1])) {
        place_ = Place::Joining;
        return 1;
      }
      if (c == '\\' && is_ascii(text_, i + 1)) return 2;
      if (starts(text_, i, "\"\"\"")) {
        close_string();
        return closing_run(text_, i, '"');
      }
      return 1;
    case Place::MultiLiteral:
      if (starts(text_, i, "'''")) {
        close_string();
        return closing_run(text_, i, '\'');
      }
      return 1;
  }
  return 1;
}

std::size_t Walk::plain(std::size_t i) {
  const char c = text_[i];
  if (place_ == Place::Run) {
    if (!ends_value(c)) return 1;
    place_ = Place::Plain;
    expect_ = Expect::After;
  }
  switch (c) {
    case '\n':
      if (brackets_.empty()) expect_ = Expect::Key;
      return 1;
    case '#': place_ = Place::Comment; return 1;
    case '=': expect_ = Expect::Value; return 1;
    case ',': expect_ = inside('{') ? Expect::Key : Expect::Value; return 1;
    case '[':
      if (expect_ != Expect::Key) {
        brackets_ += '[', expect_ = Expect::Value;
      } else if (!inside('h')) {  // the second bracket of "[[" opens nothing more
        brackets_ += 'h';
      }
      return 1;
    case '{': brackets_ += '{', expect_ = Expect::Key; return 1;
    case ']':
    case '}':
      if (!brackets_.empty()) brackets_.pop_back();
      expect_ = Expect::After;
      return 1;
    case '"':
    case '\'': return open_string(i, c);
    default:
      if (!is_blank(c) && expect_ != Expect::Key) place_ = Place::Run;
      return 1;
  }
}

std::size_t Walk::open_string(std::size_t i, char quote) {
  string_in_ = expect_;
  const bool multi = starts(text_, i, std::string(3, quote));
  if (quote == '"') place_ = multi ? Place::MultiBasic : Place::Basic;
  else place_ = multi ? Place::MultiLiteral : Place::Literal;
  return multi ? 3 : 1;
}

void Walk::close_string() {
  place_ = Place::Plain;
  if (string_in_ != Expect::Key) expect_ = Expect::After;
}

}  // namespace

bool FindCharacterProblem(std::string_view text, CharacterProblem& problem) {
  Walk walk(text);
  std::size_t line = 1, column = 1;
  std::size_t i = starts(text, 0, kByteOrderMark) ? kByteOrderMark.size() : 0;
  bool after_backslash = false;  // the character before is a backslash in a string
  while (i < text.size()) {
    uint32_t code = 0;
    std::size_t length = decode(text, i, code);
    if (length == 0) {
      problem = {line, column, "bytes that are not UTF-8: the source must be a UTF-8 (or plain ASCII) text"};
      return true;
    }
    if (code >= 0x80) {
      const Place place = walk.place();
      if (place == Place::Plain || place == Place::Run) {
        problem = {line, column,
                   "the character " + code_text(code) +
                       " outside a string or a comment: the source holds plain ASCII there"};
        return true;
      }
      if (after_backslash) {
        problem = {line, column,
                   "the character " + code_text(code) + " after a backslash: a backslash escapes ASCII only"};
        return true;
      }
      if (place == Place::Joining) {
        problem = {line, column,
                   "the character " + code_text(code) +
                       " first after a line-ending backslash: write it as " + escape_text(code)};
        return true;
      }
      i += length;
      ++column;
      continue;
    }
    const Place before = walk.place();
    std::size_t taken = walk.step(i);
    after_backslash = taken == 1 && text[i] == '\\' &&
                      (before == Place::Basic || before == Place::MultiBasic || before == Place::Joining);
    for (std::size_t k = 0; k < taken; ++k) {
      if (text[i + k] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    i += taken;
  }
  return false;
}

}  // namespace tavmenu
