// A walk through the source that knows just enough TOML to tell comments
// and strings from the rest: "#" up to the line end outside a string, basic
// strings "..." (with backslash escapes), literal strings '...', and the
// multi-line forms """...""" and '''...''' (whose closing run may hold up to
// two more quotes, which belong to the text).
#include "tools/tavmenu_characters.h"

#include <cstdint>
#include <cstdio>

namespace tavmenu {
namespace {

enum class Place { Plain, Comment, Basic, Literal, MultiBasic, MultiLiteral };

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

// How many of the quotes from i on the closing run of a multi-line string
// takes: its three and up to two more.
std::size_t closing_run(std::string_view text, std::size_t i, char quote) {
  std::size_t n = 3;
  while (n < 5 && i + n < text.size() && text[i + n] == quote) ++n;
  return n;
}

// The place after the ASCII character at text[i], and how many characters
// it and what it starts take.
Place step(std::string_view text, std::size_t i, Place place, std::size_t& taken) {
  const char c = text[i];
  taken = 1;
  switch (place) {
    case Place::Plain:
      if (c == '#') return Place::Comment;
      if (starts(text, i, "\"\"\"")) return taken = 3, Place::MultiBasic;
      if (starts(text, i, "'''")) return taken = 3, Place::MultiLiteral;
      if (c == '"') return Place::Basic;
      if (c == '\'') return Place::Literal;
      return Place::Plain;
    case Place::Comment: return c == '\n' ? Place::Plain : Place::Comment;
    case Place::Basic:
      if (c == '\\' && i + 1 < text.size() && static_cast<uint8_t>(text[i + 1]) < 0x80) taken = 2;
      return c == '"' || c == '\n' ? Place::Plain : Place::Basic;
    case Place::Literal: return c == '\'' || c == '\n' ? Place::Plain : Place::Literal;
    case Place::MultiBasic:
      if (c == '\\' && i + 1 < text.size() && static_cast<uint8_t>(text[i + 1]) < 0x80) taken = 2;
      if (starts(text, i, "\"\"\"")) return taken = closing_run(text, i, '"'), Place::Plain;
      return Place::MultiBasic;
    case Place::MultiLiteral:
      if (starts(text, i, "'''")) return taken = closing_run(text, i, '\''), Place::Plain;
      return Place::MultiLiteral;
  }
  return place;
}

std::string code_text(uint32_t code) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
  return text;
}

}  // namespace

bool FindCharacterProblem(std::string_view text, CharacterProblem& problem) {
  Place place = Place::Plain;
  std::size_t line = 1, column = 1;
  std::size_t i = starts(text, 0, kByteOrderMark) ? kByteOrderMark.size() : 0;
  while (i < text.size()) {
    uint32_t code = 0;
    std::size_t length = decode(text, i, code);
    if (length == 0) {
      problem = {line, column, "bytes that are not UTF-8: the source must be a UTF-8 (or plain ASCII) text"};
      return true;
    }
    if (code >= 0x80) {
      if (place == Place::Plain) {
        problem = {line, column,
                   "the character " + code_text(code) +
                       " outside a string or a comment: the source holds plain ASCII there"};
        return true;
      }
      i += length;
      ++column;
      continue;
    }
    std::size_t taken = 1;
    const Place next = step(text, i, place, taken);
    for (std::size_t k = 0; k < taken; ++k) {
      if (text[i + k] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    i += taken;
    place = next;
  }
  return false;
}

}  // namespace tavmenu
