// The terminal backend's pure pieces: the CP437 glyph table, the input
// decoder (terminal bytes in, PC codes and mouse events out) and the styles
// of attribute bytes.
#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/reader_mode.h"
#include "platform/posix/cell_style.h"
#include "platform/posix/cp437.h"
#include "platform/posix/key_decoder.h"
#include "platform/posix/sgr.h"

namespace {

using posix::InputEvent;
using posix::KeyDecoder;

// ---- code page 437 ----

struct GlyphCase {
  // An int rather than a uint8_t, so that a failure message prints the number and not a character.
  // The tests cast it when they call the table.
  int code;
  char32_t glyph;
};

TEST(Cp437, GlyphsOfPicturesBoxesShadesAndLetters) {
  const GlyphCase cases[] = {
      {1, U'☺'},  {2, U'☻'},  {3, U'♥'},  {4, U'♦'},  {5, U'♣'},  {6, U'♠'},  {7, U'•'},  {8, U'◘'},
      {9, U'○'},  {10, U'◙'}, {11, U'♂'}, {12, U'♀'}, {13, U'♪'}, {14, U'♫'}, {15, U'☼'}, {16, U'►'},
      {17, U'◄'}, {18, U'↕'}, {19, U'‼'}, {20, U'¶'}, {21, U'§'}, {22, U'▬'}, {23, U'↨'}, {24, U'↑'},
      {25, U'↓'}, {26, U'→'}, {27, U'←'}, {28, U'∟'}, {29, U'↔'}, {30, U'▲'}, {31, U'▼'}, {127, U'⌂'},
      {32, U' '}, {65, U'A'}, {126, U'~'}, {0xB0, U'░'}, {0xB1, U'▒'}, {0xB2, U'▓'}, {0xDB, U'█'},
      {0xC9, U'╔'}, {0xBB, U'╗'}, {0xC8, U'╚'}, {0xBC, U'╝'}, {0xCD, U'═'}, {0xBA, U'║'},
      {0xDA, U'┌'}, {0xBF, U'┐'}, {0xC0, U'└'}, {0xD9, U'┘'}, {0xC4, U'─'}, {0xB3, U'│'}, {0xC5, U'┼'},
      {0x80, U'Ç'}, {0x82, U'é'}, {0x9B, U'¢'}, {0xE1, U'ß'}, {0xE3, U'π'}, {0xF8, U'°'}, {0xFE, U'■'},
  };
  for (const GlyphCase& c : cases) EXPECT_EQ(posix::cp437::glyph(static_cast<uint8_t>(c.code)), c.glyph) << "code " << c.code;
}

TEST(Cp437, ShadesAndFramePiecesAreTheReaderModesBlanks) {
  // The pairs 0xAF and 0xB0, then 0xDA and 0xDB, pin both ends of the run that counts as blank.
  // The full block 0xDB is already outside it, and so is the ordinary space.
  const struct {
    int code;
    bool blank;
  } cases[] = {{0xAF, false}, {0xB0, true}, {0xB2, true}, {0xB3, true}, {0xC4, true}, {0xCD, true},
               {0xDA, true},  {0xDB, false}, {0xDF, false}, {0x15, false}, {'A', false}, {' ', false}};
  for (const auto& c : cases) EXPECT_EQ(posix::cp437::shade_or_frame(static_cast<uint8_t>(c.code)), c.blank) << "code " << c.code;
}

TEST(ReaderMode, AnyValueButEmptyOrZeroTurnsItOn) {
  EXPECT_FALSE(core::ReaderValue(""));
  EXPECT_FALSE(core::ReaderValue("0"));
  EXPECT_TRUE(core::ReaderValue("1"));
  EXPECT_TRUE(core::ReaderValue("yes"));
}

TEST(Cp437, CodesZeroAndLastAreBlankLike) {
  EXPECT_EQ(posix::cp437::glyph(0), U' ');
  EXPECT_EQ(posix::cp437::glyph(255), U'\u00A0');
}

TEST(Cp437, EveryGlyphLeadsBackToItsCode) {
  // Starts at 1 because code 0 and code 32 both show a space, and from_unicode can give back only
  // one of them.
  for (int code = 1; code < 256; ++code) {
    uint8_t back = 0;
    // An ASSERT, since after a failed lookup the value in back would say nothing about the glyph.
    ASSERT_TRUE(posix::cp437::from_unicode(posix::cp437::glyph(static_cast<uint8_t>(code)), back)) << code;
    EXPECT_EQ(back, code) << "two codes share a glyph";
  }
  uint8_t none = 0;
  EXPECT_FALSE(posix::cp437::from_unicode(U'€', none));
}

TEST(Cp437, Utf8OfGlyphs) {
  // Four bytes hold the longest UTF-8 form. The strings below are built with an explicit length,
  // so the test does not count on a terminating zero.
  char bytes[4];
  ASSERT_EQ(posix::cp437::utf8_encode(posix::cp437::glyph(21), bytes), 2);
  EXPECT_EQ(std::string(bytes, 2), "§");
  ASSERT_EQ(posix::cp437::utf8_encode(posix::cp437::glyph(0xB0), bytes), 3);
  EXPECT_EQ(std::string(bytes, 3), "░");
}

// ---- input decoder ----

struct Decoded {
  std::vector<InputEvent> events;
  bool held = false;  // bytes were still held before the input went quiet
};

// Takes a fresh decoder through a whole input: feed, drain, go quiet, drain again. Keys that are
// complete at once and keys that are settled only by silence end up in one list, in order.
Decoded decode(const std::string& bytes, bool utf8 = true) {
  KeyDecoder d(utf8);
  d.feed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  Decoded out;
  InputEvent e;
  while (d.next(e)) out.events.push_back(e);
  // Must be read before expire, which settles the bytes still held. Read afterwards, it could no
  // longer tell a lone Esc from a finished key.
  out.held = d.waiting();
  d.expire();
  while (d.next(e)) out.events.push_back(e);
  return out;
}

// The name also becomes the gtest case name, so it must be unique and made of letters, digits and
// underscores. An ascii of 0 marks a key known by its scan code alone, such as Up with 0 and 72.
// The bytes come from a literal, which ends at its first zero byte, so a key that sends zero
// cannot be written this way.
struct KeyCase {
  const char* name;
  std::string bytes;
  int ascii;
  int scan;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class KeyBytes : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyBytes, GiveThePcCodes) {
  const KeyCase& c = GetParam();
  Decoded d = decode(c.bytes);
  // Stops the test here if the count is wrong, because the lines below index the first event.
  ASSERT_EQ(d.events.size(), 1u);
  EXPECT_EQ(d.events[0].kind, InputEvent::Kind::Key);
  EXPECT_EQ(d.events[0].key.ascii, c.ascii);
  EXPECT_EQ(d.events[0].key.scan, c.scan);
}

// Some literals are split, as in "\x1b" "c", because a hex escape swallows every hex digit after
// it and "\x1bc" would be one oversized number. The number after the semicolon is the modifier: 2
// is Shift, 3 is Alt and 5 is Ctrl, so "\x1b[1;5D" is Ctrl-Left with scan 115. A character outside
// ASCII comes back as its CP437 code with scan 0: C3 A9 is é, code 130.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyBytes,
    ::testing::Values(
        KeyCase{"UpCsi", "\x1b[A", 0, 72}, KeyCase{"UpSs3", "\x1bOA", 0, 72}, KeyCase{"Down", "\x1b[B", 0, 80},
        KeyCase{"Left", "\x1b[D", 0, 75}, KeyCase{"Right", "\x1bOC", 0, 77}, KeyCase{"HomeH", "\x1b[H", 0, 71},
        KeyCase{"HomeTilde", "\x1b[1~", 0, 71}, KeyCase{"HomeRxvt", "\x1b[7~", 0, 71}, KeyCase{"EndF", "\x1bOF", 0, 79},
        KeyCase{"EndTilde", "\x1b[4~", 0, 79}, KeyCase{"PgUp", "\x1b[5~", 0, 73}, KeyCase{"PgDn", "\x1b[6~", 0, 81},
        KeyCase{"Ins", "\x1b[2~", 0, 82}, KeyCase{"Del", "\x1b[3~", 0, 83}, KeyCase{"F1Ss3", "\x1bOP", 0, 59},
        KeyCase{"F1Vt", "\x1b[11~", 0, 59}, KeyCase{"F1Console", "\x1b[[A", 0, 59}, KeyCase{"F4", "\x1bOS", 0, 62},
        KeyCase{"F5", "\x1b[15~", 0, 63}, KeyCase{"F5Console", "\x1b[[E", 0, 63}, KeyCase{"F6", "\x1b[17~", 0, 64},
        KeyCase{"F10", "\x1b[21~", 0, 68}, KeyCase{"F11", "\x1b[23~", 0, 133}, KeyCase{"F12", "\x1b[24~", 0, 134},
        KeyCase{"ShiftF1", "\x1b[1;2P", 0, 84}, KeyCase{"CtrlLeft", "\x1b[1;5D", 0, 115}, KeyCase{"AltUp", "\x1b[1;3A", 0, 152},
        KeyCase{"ShiftTab", "\x1b[Z", 0, 15}, KeyCase{"AltX", "\x1bx", 0, 45}, KeyCase{"AltShiftX", "\x1bX", 0, 45},
        KeyCase{"AltM", "\x1bm", 0, 50}, KeyCase{"AltC", "\x1b" "c", 0, 46}, KeyCase{"AltH", "\x1bh", 0, 35},
        KeyCase{"AltQ", "\x1bq", 0, 16}, KeyCase{"AltA", "\x1b" "a", 0, 30}, KeyCase{"AltZ", "\x1bz", 0, 44},
        KeyCase{"Alt1", "\x1b" "1", 0, 120}, KeyCase{"Alt0", "\x1b" "0", 0, 129}, KeyCase{"AltBackspace", "\x1b\x7f", 0, 14},
        KeyCase{"Enter", "\r", 13, 28}, KeyCase{"Backspace127", "\x7f", 8, 14}, KeyCase{"BackspaceCtrlH", "\x08", 8, 14},
        KeyCase{"Tab", "\t", 9, 15}, KeyCase{"LoneEsc", "\x1b", 27, 1}, KeyCase{"Space", " ", 32, 57},
        KeyCase{"LetterA", "a", 97, 30}, KeyCase{"CapitalM", "M", 77, 50}, KeyCase{"Digit1", "1", 49, 2},
        KeyCase{"Digit9", "9", 57, 10}, KeyCase{"Digit0", "0", 48, 11}, KeyCase{"Exclamation", "!", 33, 2},
        KeyCase{"Slash", "/", 47, 53}, KeyCase{"CtrlA", "\x01", 1, 30}, KeyCase{"CtrlZ", "\x1a", 26, 44},
        KeyCase{"Utf8Accent", "\xc3\xa9", 130, 0}, KeyCase{"Utf8Box", "\xe2\x95\x94", 201, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyDecoder, MetaBitIsAltOnATerminalThatIsNotUtf8) {
  // Each byte is a letter with the high bit set: 0xF8 less 0x80 is 0x78, x, and 0xED less 0x80 is
  // 0x6D, m. In UTF-8 such bytes belong to longer characters, so this reading needs the false.
  Decoded d = decode("\xf8\xed", false);  // Meta-x, Meta-m
  ASSERT_EQ(d.events.size(), 2u);
  EXPECT_EQ(d.events[0].key.ascii, 0);
  EXPECT_EQ(d.events[0].key.scan, 45);
  EXPECT_EQ(d.events[1].key.scan, 50);
}

// An Esc byte may be the Esc key or the start of an arrow key's sequence, and only silence tells
// them apart. So next gives nothing and waiting is true until expire is called.
TEST(KeyDecoder, LoneEscWaitsForTheInputToGoQuiet) {
  KeyDecoder d(true);
  d.feed(reinterpret_cast<const uint8_t*>("\x1b"), 1);
  InputEvent e;
  EXPECT_FALSE(d.next(e));
  EXPECT_TRUE(d.waiting());
  d.expire();
  ASSERT_TRUE(d.next(e));
  EXPECT_EQ(e.key.ascii, 27);
  EXPECT_EQ(e.key.scan, 1);
  EXPECT_FALSE(d.waiting());
}

TEST(KeyDecoder, SequenceSplitAcrossReadsIsOneKey) {
  KeyDecoder d(true);
  InputEvent e;
  // F10, "\x1b[21~", arrives in pieces of 2, 1 and 2 bytes. After the second piece the input could
  // still become Ins, "\x1b[2~", so the decoder must not answer early.
  d.feed(reinterpret_cast<const uint8_t*>("\x1b["), 2);
  EXPECT_FALSE(d.next(e));
  d.feed(reinterpret_cast<const uint8_t*>("2"), 1);
  EXPECT_FALSE(d.next(e));
  d.feed(reinterpret_cast<const uint8_t*>("1~"), 2);
  ASSERT_TRUE(d.next(e));
  EXPECT_EQ(e.key.scan, 68);
  EXPECT_FALSE(d.next(e));
}

// The second Esc is not taken as Alt with Esc, though Esc before a letter does mean Alt.
TEST(KeyDecoder, EscTwiceIsTwoEscKeys) {
  Decoded d = decode("\x1b\x1b");
  ASSERT_EQ(d.events.size(), 2u);
  for (const InputEvent& e : d.events) EXPECT_EQ(e.key.ascii, 27);
}

TEST(KeyDecoder, KeysInOneReadStayInOrder) {
  // Mixes plain letters with an arrow and an Alt key, so a sequence that took one byte too many or
  // too few would change the count. The input ends in Enter, which is complete by itself, so
  // nothing is held.
  Decoded d = decode("a\x1b[Ab\x1bx\r");
  ASSERT_EQ(d.events.size(), 5u);
  EXPECT_EQ(d.events[0].key.ascii, 'a');
  EXPECT_EQ(d.events[1].key.scan, 72);
  EXPECT_EQ(d.events[2].key.ascii, 'b');
  EXPECT_EQ(d.events[3].key.scan, 45);
  EXPECT_EQ(d.events[4].key.ascii, 13);
  EXPECT_FALSE(d.held);
}

// The x between two unknown sequences shows where each one ends. If only the Esc were dropped, the
// rest, such as "[200~", would come out as typed characters.
TEST(KeyDecoder, UnknownSequencesAreDroppedWhole) {
  Decoded d = decode("\x1b[?1;2c\x1b[200~x\x1b[I");  // a device report, a paste mark, a focus report
  ASSERT_EQ(d.events.size(), 1u);
  EXPECT_EQ(d.events[0].key.ascii, 'x');
}

TEST(KeyDecoder, TerminalDescriptionSequencesComeFirst) {
  KeyDecoder d(true);
  // Registered before the bytes are fed. The pair is ascii 0 and scan 82, the same key the table
  // expects for "\x1b[2~".
  d.add_sequence("\x1b[@", {0, 82});  // an odd Ins key
  d.feed(reinterpret_cast<const uint8_t*>("\x1b[@"), 3);
  InputEvent e;
  ASSERT_TRUE(d.next(e));
  EXPECT_EQ(e.key.scan, 82);
}

// Buttons are numbered 0 left, 1 right, 2 middle, while the SGR reports use 1 for middle and 2 for
// right. Columns and rows count from 1.
struct MouseCase {
  const char* name;
  std::string bytes;
  InputEvent::Kind kind;
  int button;
  int col;
  int row;
};

void PrintTo(const MouseCase& c, std::ostream* out) { *out << c.name; }

class MouseBytes : public ::testing::TestWithParam<MouseCase> {};

TEST_P(MouseBytes, GiveTheEventAndCell) {
  const MouseCase& c = GetParam();
  Decoded d = decode(c.bytes);
  ASSERT_EQ(d.events.size(), 1u);
  EXPECT_EQ(d.events[0].kind, c.kind);
  EXPECT_EQ(d.events[0].button, c.button);
  EXPECT_EQ(d.events[0].col, c.col);
  EXPECT_EQ(d.events[0].row, c.row);
}

// In the SGR form a final M is a press and a final m a release; 35 is 32 for motion plus 3 for no
// button, and 16 is the Ctrl flag, which leaves the button at 0. The older byte form adds 32 to
// every value: 42 is column 10, 37 is row 5, and 34 is button 2, the right one. Its release code,
// 35 less 32, is 3 and does not name the button, so the event carries 0.
INSTANTIATE_TEST_SUITE_P(
    Mouse, MouseBytes,
    ::testing::Values(MouseCase{"SgrLeftPress", "\x1b[<0;10;5M", InputEvent::Kind::Press, 0, 10, 5},
                      MouseCase{"SgrLeftRelease", "\x1b[<0;10;5m", InputEvent::Kind::Release, 0, 10, 5},
                      MouseCase{"SgrRightPress", "\x1b[<2;80;25M", InputEvent::Kind::Press, 1, 80, 25},
                      MouseCase{"SgrMiddlePress", "\x1b[<1;3;3M", InputEvent::Kind::Press, 2, 3, 3},
                      MouseCase{"SgrMotion", "\x1b[<35;7;8M", InputEvent::Kind::Move, 0, 7, 8},
                      MouseCase{"SgrCtrlLeft", "\x1b[<16;2;2M", InputEvent::Kind::Press, 0, 2, 2},
                      MouseCase{"BytesLeftPress", std::string("\x1b[M") + char(32) + char(42) + char(37), InputEvent::Kind::Press, 0, 10, 5},
                      MouseCase{"BytesRelease", std::string("\x1b[M") + char(35) + char(42) + char(37), InputEvent::Kind::Release, 0, 10, 5},
                      MouseCase{"BytesRightPress", std::string("\x1b[M") + char(34) + char(33) + char(33), InputEvent::Kind::Press, 1, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyDecoder, WheelIsNoEventAndTwoClicksAreTwoPresses) {
  // Codes 64 and 65 are the wheel turning up and down. They are swallowed whole, with neither a
  // press nor stray characters.
  Decoded wheel = decode("\x1b[<64;5;5M\x1b[<65;5;5M");
  EXPECT_TRUE(wheel.events.empty());
  Decoded clicks = decode("\x1b[<0;4;4M\x1b[<0;4;4m\x1b[<0;4;4M\x1b[<0;4;4m");
  int presses = 0;
  for (const InputEvent& e : clicks.events) presses += e.kind == InputEvent::Kind::Press;
  EXPECT_EQ(presses, 2);
}

// ---- attribute styles ----

struct StyleCase {
  int attr;
  // How many colours the terminal has, which decides whether a bright colour gets its own number
  // or becomes bold.
  int colours;
  int fg;
  int bg;
  bool bold;
  bool blink;
};

// The PC counts blue as 1 and red as 4, ANSI the other way round, so those two bits change places.
// 0x74 is red 4 on 7 and gives 1 on 7; 0x0E is 8 plus 6 and gives 8 plus 3, 11. With eight colours
// 0x1F keeps 7 and turns bold. The top bit is blink, so 0x9F has background 1, not 9.
TEST(CellStyle, PcColoursInAnsiOrder) {
  const StyleCase cases[] = {
      {0x74, 256, 1, 7, false, false},  // red on light grey
      {0x1F, 256, 15, 4, false, false}, // bright white on blue
      {0x1F, 16, 15, 4, false, false},
      {0x1F, 8, 7, 4, true, false},     // eight colours: bright is bold
      {0x0E, 256, 11, 0, false, false}, // yellow
      {0x06, 256, 3, 0, false, false},  // brown
      {0x03, 256, 6, 0, false, false},  // cyan
      {0x05, 256, 5, 0, false, false},  // magenta
      {0x02, 256, 2, 0, false, false},  // green
      {0x9F, 256, 15, 4, false, true},  // blink, bright white on blue
      {0x08, 8, 0, 0, true, false},     // dark grey on eight colours
  };
  for (const StyleCase& c : cases) {
    // std::hex stays in force on the stream, so std::dec must come before the colour count.
    SCOPED_TRACE(testing::Message() << "attribute " << std::hex << c.attr << " colours " << std::dec << c.colours);
    posix::CellStyle s = posix::colour_style(static_cast<uint8_t>(c.attr), c.colours);
    EXPECT_EQ(s.fg, c.fg);
    EXPECT_EQ(s.bg, c.bg);
    EXPECT_EQ(s.bold, c.bold);
    EXPECT_EQ(s.blink, c.blink);
  }
}

struct MonoCase {
  int attr;
  bool reverse, bold, underline, invisible, blink;
};

// As a monochrome adapter shows them, and whatever stands on light grey in
// reverse video: the colour scheme's highlight bar (red on light grey) is
// a reverse bar as the monochrome scheme's is, never merely "not bold".
TEST(CellStyle, MonochromeShowsReverseBrightUnderlineAndHidden) {
  // 0x78 is light grey behind and bright in front, so reverse and bold together. 0x87 is blink
  // with the normal 7 on black. 0x1F has background 1, which is not light grey, so only its
  // brightness remains.
  const MonoCase cases[] = {
      {0x70, true, false, false, false, false},   // the monochrome highlight
      {0x74, true, false, false, false, false},   // the colour highlight and input fields
      {0x71, true, false, false, false, false},   // the version line
      {0x78, true, true, false, false, false},    // the header panel
      {0x0F, false, true, false, false, false},
      {0x0E, false, true, false, false, false},   // yellow items: bright
      {0x03, false, false, false, false, false},  // cyan shade: normal
      {0x07, false, false, false, false, false},
      {0x1F, false, true, false, false, false},   // other backgrounds show as black
      {0x01, false, false, true, false, false},
      {0x00, false, false, false, true, false},
      {0x87, false, false, false, false, true},
  };
  for (const MonoCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "attribute " << std::hex << c.attr);
    posix::CellStyle s = posix::mono_style(static_cast<uint8_t>(c.attr));
    EXPECT_EQ(s.reverse, c.reverse);
    EXPECT_EQ(s.bold, c.bold);
    EXPECT_EQ(s.underline, c.underline);
    EXPECT_EQ(s.invisible, c.invisible);
    EXPECT_EQ(s.blink, c.blink);
    // -1 stands for no colour chosen, so a monochrome style must leave both at it.
    EXPECT_EQ(s.fg, -1);
    EXPECT_EQ(s.bg, -1);
  }
}

// ---- attribute sequences ----

// The attribute capabilities of a 256-colour terminal whose reset also
// designates the character set, as terminfo gives them.
posix::sgr::Codes XtermCodes() {
  std::array<std::string, 16> fg;
  std::array<std::string, 8> bg;
  // Colours 0 to 7 use 30 to 37 and the bright ones 90 to 97; 11 gives 90 + 11 - 8 = 93.
  for (int c = 0; c < 16; ++c) fg[c] = "\x1b[" + std::to_string(c < 8 ? 30 + c : 90 + c - 8) + "m";
  for (int c = 0; c < 8; ++c) bg[c] = "\x1b[" + std::to_string(40 + c) + "m";
  // The character set part is passed a second time by itself, so that it can be told apart from
  // the SGR part of the reset. The sequences expected below hold only the reset's 0.
  return posix::sgr::codes_of("\x1b(B\x1b[m", "\x1b(B", fg, bg, "\x1b[1m", "\x1b[5m", "\x1b[7m", "\x1b[4m");
}

// Sets only what the cases vary; underline and invisible keep the defaults of CellStyle.
posix::CellStyle Style(int fg, int bg, bool bold = false, bool blink = false, bool reverse = false) {
  posix::CellStyle s;
  s.fg = fg;
  s.bg = bg;
  s.bold = bold;
  s.blink = blink;
  s.reverse = reverse;
  return s;
}

TEST(AttributeSequence, OneSequenceOfOnlyWhatDiffers) {
  const posix::sgr::Codes codes = XtermCodes();
  // The cases below compare joined sequences, which mean nothing if these codes were refused.
  ASSERT_TRUE(codes.usable);
  struct Case {
    const char* what;
    std::optional<posix::CellStyle> from;
    posix::CellStyle to;
    const char* sequence;
  };
  // Switching something on adds its own code, but switching it off has no code here and needs a
  // reset. The reset also clears the colours, so bold off from 1 on 0 sends 0, then 31 and 40
  // again. Going back to the default colour works the same way: reset, then 1 for the bold still
  // wanted.
  const Case cases[] = {
      {"not known: reset and all", std::nullopt, Style(11, 0), "\x1b[0;93;40m"},
      {"the same: nothing", Style(11, 0), Style(11, 0), ""},
      {"background only", Style(11, 0), Style(11, 4), "\x1b[44m"},
      {"both colours", Style(1, 7), Style(15, 4), "\x1b[97;44m"},
      {"blink on", Style(7, 0), Style(7, 0, false, true), "\x1b[5m"},
      {"bold off: reset", Style(1, 0, true), Style(1, 0), "\x1b[0;31;40m"},
      {"reverse off without colour", Style(-1, -1, false, false, true), Style(-1, -1), "\x1b[0m"},
      {"back to the default colour", Style(7, 0), Style(-1, -1, true), "\x1b[0;1m"},
  };
  for (const Case& c : cases) {
    // An empty from becomes a null pointer, which tells change that the terminal's present style
    // is not known.
    EXPECT_EQ(posix::sgr::change(codes, c.from ? &*c.from : nullptr, c.to), c.sequence) << c.what;
  }
}

TEST(AttributeSequence, CodesOfAnotherFormAreNotJoined) {
  std::array<std::string, 16> fg;
  std::array<std::string, 8> bg;
  fg[1] = "\x1b[31m";
  EXPECT_TRUE(posix::sgr::codes_of("\x1b[m\x0f", "\x0f", fg, bg, "\x1b[1m", "", "\x1b[7m", "").usable)
      << "a terminal without blink or underline";
  // The underline entry holds two sequences, so it cannot be merged as one list of parameters, and
  // that alone makes the whole set unusable.
  EXPECT_FALSE(posix::sgr::codes_of("\x1b[m", "", fg, bg, "\x1b[1m", "", "\x1b[7m", "\x1b[4m\x1b[24m").usable);
  EXPECT_FALSE(posix::sgr::codes_of("\x1b" "c", "", fg, bg, "\x1b[1m", "", "", "").usable) << "a reset that is no SGR";
  // Without the final m the text is no complete SGR sequence, so there is no value at all. A bare
  // "\x1b[m" is complete and gives an empty list, which is a different answer.
  EXPECT_FALSE(posix::sgr::parameters("\x1b[1;2").has_value());
  EXPECT_EQ(posix::sgr::parameters("\x1b[m"), "");
}

}  // namespace
