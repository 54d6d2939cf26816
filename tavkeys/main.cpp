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

// A readable name for the keystroke, for the user who does not know the codes.
void name_of(pc::KeyStroke key, char* out, std::size_t size) {
  struct Named {
    uint8_t scan;
    const char* name;
  };
  static constexpr Named kExtended[] = {
      {tk::scan::kUp, "Up"},     {tk::scan::kDown, "Down"}, {tk::scan::kLeft, "Left"}, {tk::scan::kRight, "Right"},
      {tk::scan::kHome, "Home"}, {tk::scan::kEnd, "End"},   {tk::scan::kPgUp, "PgUp"}, {tk::scan::kPgDn, "PgDn"},
      {tk::scan::kIns, "Ins"},   {tk::scan::kDel, "Del"},   {tk::scan::F(11), "F11"},  {tk::scan::F(12), "F12"},       {15, "Shift-Tab"}, {14, "Alt-Backspace"}, {28, "Alt-Enter"},
      {1, "Alt-Esc"},    {3, "Ctrl-@"},      {130, "Alt-minus"}, {131, "Alt-equals"}, {165, "Alt-Tab"},
      {115, "Ctrl-Left"}, {116, "Ctrl-Right"}, {tk::scan::kCtrlUp, "Ctrl-Up"}, {tk::scan::kCtrlDown, "Ctrl-Down"},   {119, "Ctrl-Home"},
      {117, "Ctrl-End"}, {132, "Ctrl-PgUp"},  {118, "Ctrl-PgDn"}, {146, "Ctrl-Ins"},   {147, "Ctrl-Del"},
      {152, "Alt-Up"},   {160, "Alt-Down"},   {155, "Alt-Left"}, {157, "Alt-Right"},  {151, "Alt-Home"},
      {159, "Alt-End"},  {153, "Alt-PgUp"},   {161, "Alt-PgDn"}, {162, "Alt-Ins"},    {163, "Alt-Del"},
  };
  if (key.ascii == 0) {
    uint8_t s = key.scan;
    if (s >= tk::scan::F(1) && s <= tk::scan::F(10)) { std::snprintf(out, size, "F%d", s - tk::scan::F(1) + 1); return; }
    if (s >= 84 && s <= 93) { std::snprintf(out, size, "Shift-F%d", s - 83); return; }
    if (s >= 94 && s <= 103) { std::snprintf(out, size, "Ctrl-F%d", s - 93); return; }
    if (s >= 104 && s <= 113) { std::snprintf(out, size, "Alt-F%d", s - 103); return; }
    if (s >= 120 && s <= 129) { std::snprintf(out, size, "Alt-%d", (s - 119) % 10); return; }
    if (char letter = letter_of_scan(s)) { std::snprintf(out, size, "Alt-%c", letter); return; }
    for (const Named& n : kExtended) {
      if (n.scan == s) { std::snprintf(out, size, "%s", n.name); return; }
    }
    std::snprintf(out, size, "extended key");
    return;
  }
  switch (key.ascii) {
    case tk::key::kBackspace: std::snprintf(out, size, "Backspace"); return;
    case tk::key::kTab: std::snprintf(out, size, "Tab"); return;
    case tk::key::kEnter: std::snprintf(out, size, "Enter"); return;
    case tk::key::kEsc: std::snprintf(out, size, "Esc"); return;
    case 32: std::snprintf(out, size, "Space"); return;
    default: break;
  }
  if (key.ascii < 27) { std::snprintf(out, size, "Ctrl-%c", 'A' + key.ascii - 1); return; }
  if (key.ascii < 32) { std::snprintf(out, size, "Ctrl-%c", "\\]^_"[key.ascii - 28]); return; }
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
  if (host_about::answer(asked, kAbout)) {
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
