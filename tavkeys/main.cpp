// tavkeys: shows what the terminal backend makes of each key and mouse press,
// for the user whose terminal's keys or mouse seem wrong.
//
// Every key appears with its PC ASCII code, scan code and key text (the
// bytes of the 1- or 2-character text in hex); every mouse press with its
// button, press count and cell. The last events scroll in a list. Esc twice
// in a row ends the program.
#include <cstdio>
#include <cstring>
#include <string_view>

#include "core/text.h"
#include "platform/host/program_about.h"
#include "platform/pc.h"
#include "platform/program.h"
#include "tavlo_version.h"
#include "toolkit/keycodes.h"

namespace {

constexpr int kListTop = 6;
constexpr int kListBottom = 23;  // 18 lines of events
constexpr uint8_t kTitleAttr = 0x1F;
constexpr uint8_t kTextAttr = 0x07;
constexpr uint8_t kHintAttr = 0x0E;
constexpr uint8_t kLineAttr = 0x03;
constexpr uint8_t kFootAttr = 0x70;

void put(int row, int col, std::string_view text, uint8_t attr) {
  uint8_t* cells = pc::video_memory();
  for (char c : text) {
    if (col > pc::kCols) break;
    int at = ((row - 1) * pc::kCols + col - 1) * 2;
    cells[at] = static_cast<uint8_t>(c);
    cells[at + 1] = attr;
    ++col;
  }
}

void fill_row(int row, uint8_t ch, uint8_t attr) {
  uint8_t* cells = pc::video_memory() + (row - 1) * pc::kCols * 2;
  for (int i = 0; i < pc::kCols; ++i) {
    cells[i * 2] = ch;
    cells[i * 2 + 1] = attr;
  }
}

// The letter whose key has this scan code on the US layout, or 0.
char letter_of_scan(uint8_t scan) {
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    if (tk::scan::Alt(letter) == scan) return letter;
  return 0;
}

// The name of an extended key (ASCII 0) from the table of keyboard codes;
// false for a code the table does not name.
bool name_of_extended(uint8_t s, char* out, std::size_t size) {
  namespace scan = tk::scan;
  struct Named {
    uint8_t scan;
    const char* name;
  };
  static constexpr Named kOthers[] = {
      {scan::kShiftTab, "Shift-Tab"}, {scan::kAltBackspace, "Alt-Backspace"}, {scan::kAltEnter, "Alt-Enter"},
      {scan::kAltEsc, "Alt-Esc"},     {scan::kCtrlAt, "Ctrl-@"},               {scan::kAltMinus, "Alt-minus"},
      {scan::kAltEquals, "Alt-equals"}, {scan::kAltTab, "Alt-Tab"},
  };
  for (const scan::NamedKeyCodes& key : scan::kNamedKeys) {
    // A cursor key has no Shift code of its own: its 0 names nothing.
    const char* held = s == key.plain                    ? ""
                       : key.shift != 0 && s == key.shift ? "Shift-"
                       : s == key.ctrl                    ? "Ctrl-"
                       : s == key.alt                     ? "Alt-"
                                                          : nullptr;
    if (held == nullptr) continue;
    std::snprintf(out, size, "%s%.*s", held, static_cast<int>(key.name.size()), key.name.data());
    return true;
  }
  for (char digit = '0'; digit <= '9'; ++digit) {
    if (s == scan::AltDigit(digit)) { std::snprintf(out, size, "Alt-%c", digit); return true; }
  }
  if (char letter = letter_of_scan(s)) { std::snprintf(out, size, "Alt-%c", letter); return true; }
  for (const Named& n : kOthers) {
    if (n.scan == s) { std::snprintf(out, size, "%s", n.name); return true; }
  }
  return false;
}

// A readable name for the keystroke, for the user who does not know the codes.
void name_of(pc::KeyStroke key, char* out, std::size_t size) {
  if (key.ascii == 0) {
    if (!name_of_extended(key.scan, out, size)) std::snprintf(out, size, "extended key");
    return;
  }
  switch (key.ascii) {
    case tk::key::kBackspace: std::snprintf(out, size, "Backspace"); return;
    case tk::key::kTab: std::snprintf(out, size, "Tab"); return;
    case tk::key::kEnter: std::snprintf(out, size, "Enter"); return;
    case tk::key::kEsc: std::snprintf(out, size, "Esc"); return;
    case tk::key::kSpace: std::snprintf(out, size, "Space"); return;
    default: break;
  }
  // Ctrl with a key types the code of the key's character less 64.
  if (key.ascii < ' ') { std::snprintf(out, size, "Ctrl-%c", key.ascii + '@'); return; }
  if (key.ascii < 128) { std::snprintf(out, size, "'%c'", key.ascii); return; }
  std::snprintf(out, size, "character %u", key.ascii);
}

class EventList {
 public:
  void add(const char* line) {
    ++count_;
    pc::bios_scroll_up(kListTop, 1, kListBottom, pc::kCols, 1, kTextAttr);
    char numbered[128];
    std::snprintf(numbered, sizeof numbered, "%5u  %s", count_, line);
    put(kListBottom, 1, numbered, kTextAttr);
  }

 private:
  unsigned count_ = 0;
};

void key_line(pc::KeyStroke key, char* out, std::size_t size) {
  char text[8];
  if (key.ascii == 0) {
    std::snprintf(text, sizeof text, "00 %02X", key.scan);
  } else {
    std::snprintf(text, sizeof text, "%02X", key.ascii);
  }
  char name[24];
  name_of(key, name, sizeof name);
  std::snprintf(out, size, "key  ascii %-3u scan %-3u text %-6s %s", key.ascii, key.scan, text, name);
}

void draw_frame(int buttons) {
  for (int row = 1; row <= pc::kRows; ++row) fill_row(row, ' ', kTextAttr);
  fill_row(1, ' ', kTitleAttr);
  char title[80];
  std::snprintf(title, sizeof title, "tavkeys %s - keys and mouse as Tavlo programs see them", TAVLO_VERSION);
  put(1, static_cast<int>(41 - std::strlen(title) / 2), title, kTitleAttr);
  put(3, 2, "Press keys; Esc twice in a row ends", kHintAttr);
  if (buttons > 0) {
    put(4, 2, "Mouse: 2 buttons; press left or right anywhere", kTextAttr);
  } else {
    put(4, 2, "Mouse: this terminal reports none", kTextAttr);
  }
  fill_row(5, 0xC4, kLineAttr);
  fill_row(24, 0xC4, kLineAttr);
  fill_row(25, ' ', kFootAttr);
  put(25, 2, "ascii and scan: PC keyboard codes; text: the key text in hex; cell: row,column", kFootAttr);
}

const ProgramAbout kAbout = {
    "Usage: tavkeys [--help] [--version]\n"
    "Shows each key pressed with its PC ASCII code, scan code and key text,\n"
    "and each mouse press with its button, press count and cell (row,column).\n"
    "Use it when a terminal's keys or mouse seem wrong. Esc twice in a row ends.\n",
    "tavkeys " TAVLO_VERSION "\n"};

bool wants(std::string_view tail, std::string_view option) {
  std::size_t at = tail.find(option);
  if (at == std::string_view::npos) return false;
  std::size_t end = at + option.size();
  return (at == 0 || tail[at - 1] == ' ') && (end == tail.size() || tail[end] == ' ');
}

// Handles the command line; true when the program should stop (exit code in code).
bool command_line(int& code) {
  core::Text tail;
  pc::command_tail(tail);
  std::string_view args = tail.view();
  while (!args.empty() && args.front() == ' ') args.remove_prefix(1);
  if (args.empty()) return false;
  // --help (or -h) anywhere among the words wins over --version.
  const std::string_view asked = wants(args, "--help") || wants(args, "-h") ? "--help"
                                 : wants(args, "--version")                 ? "--version"
                                                                            : "";
  if (host::answer_about(asked, kAbout)) {
    code = 0;
  } else {
    std::fprintf(stderr, "tavkeys: unknown argument \"%.*s\"; try tavkeys --help\n", static_cast<int>(args.size()), args.data());
    code = 2;
  }
  return true;
}

}  // namespace

int program_main() {
  int code = 0;
  if (command_line(code)) return code;

  int buttons = pc::mouse_reset();
  draw_frame(buttons);
  pc::cursor_shape(false, 6, 7);
  if (buttons > 0) pc::mouse_show();

  EventList list;
  bool last_was_esc = false;
  char line[100];
  for (;;) {
    pc::KeyStroke key;
    if (pc::key_test(key)) {
      key = pc::key_read();
      key_line(key, line, sizeof line);
      list.add(line);
      bool esc = key.ascii == tk::key::kEsc;
      if (esc && last_was_esc) break;
      last_was_esc = esc;
    }
    for (int button = 0; buttons > 0 && button < 2; ++button) {
      int presses = pc::mouse_presses(button);
      if (presses == 0) continue;
      int x = 0;
      int y = 0;
      pc::mouse_position(x, y);
      std::snprintf(line, sizeof line, "mouse %-5s presses %d  cell %d,%d", button == 0 ? "left" : "right", presses, y / 8 + 1, x / 8 + 1);
      list.add(line);
      last_was_esc = false;
    }
  }
  pc::cursor_place(pc::kRows, 1);
  pc::cursor_shape(true, 6, 7);
  return 0;
}
