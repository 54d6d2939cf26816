// The editor's screen, its messages and its questions.
#include "editor/screen.h"

#include "editor/menus.h"
#include "editor/state.h"
#include "menu/menuscreen.h"
#include "toolkit/events.h"
#include "toolkit/helpers.h"
#include "toolkit/keycodes.h"
#include "toolkit/screen.h"
#include "toolkit/sound.h"
#include "toolkit/video.h"
#include "toolkit/windman.h"

namespace editor {

namespace {

// Paints the editor's screen and holds its short dialogues with the user. DrawFrame must run
// first: it draws the fixed parts and saves them as the background, which DrawScreen puts back
// before it paints the title, slots, highlight, description and bar from the shared state.
// Messages and questions borrow the bar's row; Say and Ask draw the bar again when done, while
// ShowMessage leaves its text standing. Painting is done with the mouse pointer hidden.
constexpr int16_t kTitleLineRow = 5;
constexpr int16_t kMessageSeconds = 3;

constexpr std::string_view kBar = " [  ] Help  [  ] Save  [     ] Edit  [   ] New  [   ] Delete  [   ] Back ";
// Each label sits at the offset of the gap it fills: F1 at offsets 2 and 3, between the bar's
// first brackets. Move one string's text and the other has to follow.
constexpr std::string_view kBarLabels = "  F1         F2         Enter         Ins        Del           Esc       ";
static_assert(kBar.size() == kBarLabels.size(), "the labels lie over the bar");

// The keys of the bar's labels, in their order.
constexpr pc::KeyStroke kBarKeys[] = {
    {0, tk::scan::F(1)}, {0, tk::scan::F(2)}, {tk::key::kEnter, 0}, {0, tk::scan::kIns}, {0, tk::scan::kDel},
    {tk::key::kEsc, 0},
};

// The menu file on screen and whether changes wait to be saved, short
// enough for the room between the weekday and the date.
core::Text TitleLine() {
  core::Text line(" ");
  // The program's name gives way as soon as anything is unsaved, which a waiting deletion alone
  // brings about: an unchanged SUB.MNU then shows as "SUB.MNU (others not saved)".
  if (!AnyChanged()) line.append("TAVEDIT: ");
  line.append(Current().file.view());
  if (Current().changed)
    line.append(": changes not saved ");
  else if (AnyChanged())
    line.append(" (others not saved) ");
  else
    line.append(" ");
  return line;
}

void DrawHighlight() {
  int16_t row, col;
  menu::ItemCell(state.selection, row, col);
  tk::PutText(Selected().text.view(), row, col, state.colours.highlight, 0, 1);
}

void DrawBar() { menu::DrawBar(kBar, kBarLabels, state.colours); }

// The colour numbers WINDMAN takes for an attribute: the foreground with
// its blink bit as 16, and the background.
int16_t ForegroundOf(uint8_t attr) { return static_cast<int16_t>((attr & 0x0F) | ((attr & 0x80) >> 3)); }
// The mask leaves out the blink bit, which goes with the foreground: attribute 0x9E gives
// background 1 and foreground 14 + 16 = 30.
int16_t BackgroundOf(uint8_t attr) { return static_cast<int16_t>((attr >> 4) & 0x07); }

}  // namespace

void DrawFrame() {
  menu::DrawFrame(state.colours, state.mono, state.header1.view(), state.header2.view(), "");
  tk::SCRSAVE(state.background, 0, 1);
}

void DrawScreen() {
  HidePointer();
  tk::ClockSwitch(0);
  tk::SCRREST(state.background, 0, 1);
  tk::CENTER(TitleLine().view(), kTitleLineRow, state.colours.version);
  menu::DrawTitle(state.title.view(), state.colours);
  menu::DrawSlots(Current().table, state.colours);
  DrawHighlight();
  menu::ShowDescription(Selected(), state.colours);
  DrawBar();
  tk::ClockSwitch(1);
  ShowPointer();
}

void DrawBox(int16_t top, int16_t left, int16_t bottom, int16_t right, std::string_view title) {
  constexpr int16_t kDoubleFrame = 2;
  constexpr int16_t kShadowRight = -3;
  const uint8_t attr = state.colours.item;
  HidePointer();
  tk::WINDMAN(top, left, bottom, right, kDoubleFrame, ForegroundOf(attr), BackgroundOf(attr), 0, kShadowRight,
              ForegroundOf(state.colours.title), title, 0, 1);
  ShowPointer();
}

bool BarKeyAt(int16_t row, int16_t col, pc::KeyStroke& key) {
  const int label = menu::BarLabelAt(kBarLabels, row, col);
  if (label == 0) return false;
  // Labels count from 1, with 0 for none: label 3 takes kBarKeys[2], Enter.
  key = kBarKeys[label - 1];
  return true;
}

void ShowMessage(std::string_view message) {
  HidePointer();
  tk::CLEARLIN(menu::kBarRow);
  tk::CENTER(message, menu::kBarRow, state.colours.item);
  ShowPointer();
}

void Say(std::string_view message) {
  ShowMessage(message);
  tk::TIMEOUT(kMessageSeconds);
  HidePointer();
  DrawBar();
  ShowPointer();
}

void Refuse(std::string_view message) {
  tk::BEEPERR();
  Say(message);
}

char Ask(std::string_view question, std::string_view answers, std::string_view about) {
  if (!about.empty()) {
    HidePointer();
    menu::WriteShadeRow(state.colours);
    tk::CENTER(about, menu::kDescriptionRow, state.colours.item);
    ShowPointer();
  }
  ShowMessage(question);
  tk::EventSource keys(false);
  char answer = 0;
  for (;;) {
    const pc::KeyStroke key = keys.next().key;
    if (key.ascii == tk::key::kEsc) break;
    // The key is made upper case, so answers must be given in capitals: "YN" accepts y and Y.
    answer = core::upper(static_cast<char>(key.ascii));
    if (answer != 0 && answers.find(answer) != std::string_view::npos) break;
    // Esc leaves the loop before answer is set again; without this, a refused letter followed by
    // Esc would be returned instead of 0.
    answer = 0;
    tk::BEEPERR();
  }
  HidePointer();
  menu::ShowDescription(Selected(), state.colours);
  DrawBar();
  ShowPointer();
  return answer;
}

core::Text RuleMessage(std::string_view subject, menu::Rule rule) {
  core::Text message(" ");
  message.push_back(core::upper(subject.empty() ? ' ' : subject[0]));
  // Calling substr(1) on an empty subject would throw, so an empty one starts at 0 and adds
  // nothing.
  message.append(subject.substr(subject.empty() ? 0 : 1));
  message.append(" ");
  message.append(menu::Reason(rule));
  message.append(" ");
  return message;
}

}  // namespace editor
