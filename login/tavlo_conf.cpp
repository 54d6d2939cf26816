/*
 * Reads shell-style assignments in one forward pass, a character at a time, and expands nothing.
 * The reader takes a line's name, then joins the bare and quoted pieces after "=" into one value,
 * then checks that only blanks or a comment follow. Position, line counter and result are shared
 * by all the steps, and the first recorded error ends the pass. Settings read before that error
 * stay in the result, so a caller has to look at the error first.
 */
#include "login/tavlo_conf.h"

#include "core/chars.h"

namespace login {
namespace {

bool is_name_start(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool is_name_char(char c) { return is_name_start(c) || (c >= '0' && c <= '9'); }
using core::is_blank;

// A character as a message names it.
std::string shown(char c) {
  // Where char is signed, a byte such as 0xE9 is negative; the cast makes the message say 233.
  unsigned char code = static_cast<unsigned char>(c);
  if (code < 32 || code > 126) return "a character of code " + std::to_string(code);
  return std::string("the character \"") + c + "\"";
}

// Characters that stand for themselves outside quotes in every shell.
bool is_word_char(char c) {
  if (is_name_char(c)) return true;
  switch (c) {
    case '.': case ',': case '/': case ':': case '=': case '+': case '-': case '@': case '%':
      return true;
    default:
      return false;
  }
}

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  Parsed run() {
    while (!at_end() && result_.error.empty()) line();
    return result_;
  }

 private:
  bool at_end() const { return pos_ >= text_.size(); }
  char peek() const { return text_[pos_]; }

  // Consuming goes through here so that line_ also counts newlines inside quotes. Neither this nor
  // peek checks bounds: test at_end first.
  char take() {
    char c = text_[pos_++];
    if (c == '\n') ++line_;
    return c;
  }

  void fail(const std::string& why, int line) {
    result_.error = why;
    result_.error_line = line;
  }

  void skip_blanks() {
    while (!at_end() && is_blank(peek())) take();
  }

  // Blanks, a comment, then the line end (or the end of the text).
  bool rest_of_line() {
    skip_blanks();
    if (!at_end() && peek() == '#')
      while (!at_end() && peek() != '\n') take();
    if (at_end()) return true;
    if (peek() == '\n') {
      take();
      return true;
    }
    // The offending character stays unread, so line_ still names its line.
    return false;
  }

  void line() {
    skip_blanks();
    if (at_end() || peek() == '#' || peek() == '\n') {
      rest_of_line();
      return;
    }
    // Kept because a quoted value may move line_ on before the setting is stored or an unclosed
    // quote is reported.
    int start = line_;
    if (!is_name_start(peek())) return fail("not an assignment NAME=VALUE", start);
    Setting setting;
    setting.line = start;
    while (!at_end() && is_name_char(peek())) setting.name += take();
    if (at_end() || peek() != '=') return fail("not an assignment NAME=VALUE (no blanks around \"=\")", start);
    take();
    if (!value(setting.value, start)) return;
    if (!rest_of_line()) return fail("one value per line: quote a value that holds blanks", line_);
    result_.settings.push_back(std::move(setting));
  }

  // The pieces of one value, up to a blank or the line end.
  bool value(std::string& out, int start) {
    // Pieces append to the same string, so a'b'"c" gives abc; NAME= skips the loop and gives an
    // empty value.
    while (!at_end() && !is_blank(peek()) && peek() != '\n') {
      char c = peek();
      if (c == '\'') {
        if (!single_quoted(out, start)) return false;
      } else if (c == '"') {
        if (!double_quoted(out, start)) return false;
      } else if (is_word_char(c)) {
        out += take();
      } else if (c == '\\') {
        fail("a \"\\\" outside quotes: put the value in single quotes", line_);
        return false;
      } else {
        fail(shown(c) + " outside quotes: put the value in single quotes", line_);
        return false;
      }
    }
    return true;
  }

  // A NUL would cut the value where the program passes it on: refused
  // inside quotes as outside them.
  bool refuse_nul(char c) {
    if (c != '\0') return false;
    fail(shown(c) + " inside quotes", line_);
    return true;
  }

  bool single_quoted(std::string& out, int start) {
    take();
    while (!at_end() && peek() != '\'') {
      if (refuse_nul(peek())) return false;
      out += take();
    }
    if (at_end()) {
      fail("a \"'\" that is never closed", start);
      return false;
    }
    take();
    return true;
  }

  bool double_quoted(std::string& out, int start) {
    take();
    while (!at_end() && peek() != '"') {
      if (refuse_nul(peek())) return false;
      char c = take();
      // Only an unescaped "$" or "`" arrives here, since the escape step below consumes the
      // character after its backslash.
      if (c == '$' || c == '`') {
        fail(std::string("a \"") + c + "\" inside double quotes: write \\" + c + " or use single quotes", line_);
        return false;
      }
      if (c == '\\' && !at_end()) {
        char next = peek();
        // Backslash and newline both vanish from the value, but take still counts the line.
        if (next == '\n') {
          take();
          continue;
        }
        // Before any other character the backslash is kept: "C:\DOS" stays as written, while
        // "C:\\DOS" gives the same value.
        if (next == '$' || next == '`' || next == '"' || next == '\\') c = take();
      }
      out += c;
    }
    if (at_end()) {
      fail("a '\"' that is never closed", start);
      return false;
    }
    take();
    return true;
  }

  // A view, so the text must outlive the reader; the settings hold their own copies.
  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
  Parsed result_;
};

}  // namespace

Parsed parse(std::string_view text) { return Reader(text).run(); }

}  // namespace login
