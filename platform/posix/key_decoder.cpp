/*
 * Splits a stream of terminal bytes into key and mouse events. Bytes gather in one buffer through
 * feed, and next parses from its front, removing what each event or skipped sequence used and
 * stopping at one that is still incomplete. The parse functions change nothing themselves: they
 * report a status and a byte count, and a held sequence is parsed again from its first byte on the
 * next call. After expire, incomplete input is settled as a plain key or thrown away, so the
 * caller drains next, calls expire if bytes are still waiting, and drains next again.
 */
#include "platform/posix/key_decoder.h"

#include <cstring>

#include "platform/posix/cp437.h"
#include "platform/posix/pc_keys.h"

namespace posix {
namespace {

constexpr uint8_t kEsc = 0x1B;
constexpr std::size_t kLongestSequence = 40;  // a report longer than this is noise and is dropped

InputEvent key_event(pc::KeyStroke key) {
  InputEvent e;
  e.kind = InputEvent::Kind::Key;
  e.key = key;
  return e;
}

// The mouse event of a report's button byte (xterm layout: low bits the
// button, 3 a release, 32 motion, 64 the wheel); false for the wheel.
bool mouse_event(int code, bool release, int col, int row, InputEvent& e) {
  if (code & 64) return false;
  e.col = col < 1 ? 1 : col;
  e.row = row < 1 ? 1 : row;
  int low = code & 3;
  // Reports number the middle button 1 and the right one 2, the reverse of InputEvent. Low bits of
  // 3 name no button and give 0.
  e.button = low == 1 ? 2 : low == 2 ? 1 : 0;
  // Motion is tested before release because a move with no button held arrives as 35 (32 + 3),
  // whose low bits alone would read as a release.
  if (code & 32) {
    e.kind = InputEvent::Kind::Move;
  } else if (release || low == 3) {
    e.kind = InputEvent::Kind::Release;
  } else {
    e.kind = InputEvent::Kind::Press;
  }
  return true;
}

// The cursor or function key that a CSI or SS3 final letter names.
bool letter_key(uint8_t final, NamedKey& key) {
  switch (final) {
    case 'A': key = NamedKey::Up; return true;
    case 'B': key = NamedKey::Down; return true;
    case 'C': key = NamedKey::Right; return true;
    case 'D': key = NamedKey::Left; return true;
    case 'H': key = NamedKey::Home; return true;
    case 'F': key = NamedKey::End; return true;
    case 'P': key = NamedKey::F1; return true;
    case 'Q': key = NamedKey::F2; return true;
    case 'R': key = NamedKey::F3; return true;
    case 'S': key = NamedKey::F4; return true;
    default: return false;
  }
}

// The key of a "CSI number ~" sequence (vt220 and xterm numbering).
bool tilde_key(int number, NamedKey& key) {
  switch (number) {
    case 1: case 7: key = NamedKey::Home; return true;
    case 2: key = NamedKey::Ins; return true;
    case 3: key = NamedKey::Del; return true;
    case 4: case 8: key = NamedKey::End; return true;
    case 5: key = NamedKey::PgUp; return true;
    case 6: key = NamedKey::PgDn; return true;
    case 11: case 12: case 13: case 14: case 15:
      // Needs F1 to F5 to be consecutive in NamedKey: 15 gives F1 + 4. The numbering skips 16, so
      // F6 to F10 count from 17.
      key = static_cast<NamedKey>(static_cast<int>(NamedKey::F1) + number - 11);
      return true;
    case 17: case 18: case 19: case 20: case 21:
      key = static_cast<NamedKey>(static_cast<int>(NamedKey::F6) + number - 17);
      return true;
    case 23: key = NamedKey::F11; return true;
    case 24: key = NamedKey::F12; return true;
    default: return false;
  }
}

}  // namespace

void KeyDecoder::add_sequence(std::string_view bytes, pc::KeyStroke key) {
  // More than 16 bytes would overrun Extra::bytes. A lone Esc as an entry would match the start of
  // every escape sequence and hide the rest.
  if (extra_count_ == extras_.size() || bytes.size() < 2 || bytes.size() > 16) return;
  Extra& x = extras_[extra_count_++];
  std::memcpy(x.bytes.data(), bytes.data(), bytes.size());
  x.len = static_cast<uint8_t>(bytes.size());
  x.key = key;
}

void KeyDecoder::feed(const uint8_t* bytes, std::size_t count) {
  std::size_t room = buf_.size() - len_;
  if (count > room) count = room;
  std::memcpy(buf_.data() + len_, bytes, count);
  len_ += count;
  // New bytes may complete what is held, so an earlier expire no longer applies.
  quiet_ = false;
}

bool KeyDecoder::next(InputEvent& event) {
  while (len_ > 0) {
    Result r = parse(buf_.data(), len_);
    // The bytes stay in the buffer, to be parsed again when more has come or after expire.
    if (r.status == Status::Incomplete) return false;
    drop(r.used);
    if (r.status == Status::Event) {
      event = r.event;
      return true;
    }
  }
  quiet_ = false;
  return false;
}

// Takes effect in the following next calls: with quiet_ set, parse no longer answers Incomplete,
// so they empty the buffer, and next then clears the flag.
void KeyDecoder::expire() { quiet_ = true; }

void KeyDecoder::drop(std::size_t count) {
  if (count > len_) count = len_;
  std::memmove(buf_.data(), buf_.data() + count, len_ - count);
  len_ -= count;
}

KeyDecoder::Result KeyDecoder::parse(const uint8_t* p, std::size_t n) const {
  if (p[0] == kEsc) return parse_escape(p, n);
  if (p[0] >= 0x80) return parse_high(p, n);
  return {Status::Event, 1, key_event(plain_key(p[0]))};
}

KeyDecoder::Result KeyDecoder::parse_escape(const uint8_t* p, std::size_t n) const {
  if (n == 1) {
    if (quiet_) return {Status::Event, 1, key_event(kEscKey)};
    return {Status::Incomplete, 0, {}};
  }
  Result extra = match_extra(p, n);
  // Extra strings go before the built-in forms. A partial match holds the bytes back until the
  // input is quiet; after that they fall through to the built-in parsing.
  if (extra.status == Status::Event || (extra.status == Status::Incomplete && !quiet_)) return extra;
  if (p[1] == '[') return parse_csi(p, n);
  if (p[1] == 'O') return parse_ss3(p, n);
  // One byte is used, so the second Esc can still open a sequence: ESC ESC [ A gives Esc, then Up.
  if (p[1] == kEsc) return {Status::Event, 1, key_event(kEscKey)};  // Esc pressed twice
  // The rest is a plain or high byte here, so this recursion goes one level deep. ESC x uses 1 + 1
  // bytes and gives Alt with x.
  Result inner = parse(p + 1, n - 1);
  if (inner.status == Status::Incomplete) return inner;
  inner.used += 1;
  if (inner.status == Status::Event) inner.event.key = alt_key(inner.event.key);
  return inner;
}

KeyDecoder::Result KeyDecoder::parse_csi(const uint8_t* p, std::size_t n) const {
  const Result incomplete{Status::Incomplete, 0, {}};
  if (n == 2) {
    if (quiet_) return {Status::Event, 2, key_event(alt_key(plain_key('[')))};
    return incomplete;
  }
  if (p[2] == 'M') {  // mouse report in bytes: button, column, row, each plus 32
    if (n < 6) return quiet_ ? Result{Status::Skip, n, {}} : incomplete;
    InputEvent e;
    if (!mouse_event(p[3] - 32, false, p[4] - 32, p[5] - 32, e)) return {Status::Skip, 6, {}};
    return {Status::Event, 6, e};
  }
  // Must come before the general scan, which would take the second [ as the final byte and leave
  // the letter behind as a typed key.
  if (p[2] == '[') {  // the Linux console's F1 to F5
    if (n < 4) return quiet_ ? Result{Status::Skip, n, {}} : incomplete;
    if (p[3] < 'A' || p[3] > 'E') return {Status::Skip, 4, {}};
    auto key = static_cast<NamedKey>(static_cast<int>(NamedKey::F1) + p[3] - 'A');
    return {Status::Event, 4, key_event(named_key(key, 0))};
  }
  uint8_t marker = 0;
  std::size_t i = 2;
  if (p[i] >= '<' && p[i] <= '?') marker = p[i++];
  int params[4] = {0, 0, 0, 0};
  int count = 0;
  bool digits = false;
  for (; i < n && p[i] >= 0x30 && p[i] <= 0x3F; ++i) {
    if (p[i] == ';') {
      if (count < 4) ++count;
    } else if (p[i] >= '0' && p[i] <= '9' && count < 4) {
      // The bound stops growth at five digits, so a long run of digits cannot overflow the int.
      if (params[count] < 10000) params[count] = params[count] * 10 + (p[i] - '0');
      digits = true;
    }
  }
  // Each semicolon counted the parameter before it; this counts the last one. "1;5" gives 2, and
  // no parameters at all gives 0.
  if (digits || count) ++count;
  while (i < n && p[i] >= 0x20 && p[i] <= 0x2F) ++i;
  if (i >= n) {
    if (n > kLongestSequence || quiet_) return {Status::Skip, n, {}};
    return incomplete;
  }
  uint8_t final = p[i];
  std::size_t used = i + 1;
  // Uses i bytes, not i + 1, so the interrupting byte is parsed afresh: in ESC [ 1 ESC [ A the
  // first three bytes go and Up still arrives.
  if (final < 0x40 || final > 0x7E) return {Status::Skip, i, {}};  // broken off by a control byte
  if (marker == '<' && (final == 'M' || final == 'm')) {
    InputEvent e;
    if (count < 3 || !mouse_event(params[0], final == 'm', params[1], params[2], e)) return {Status::Skip, used, {}};
    return {Status::Event, used, e};
  }
  if (marker) return {Status::Skip, used, {}};
  // The parameter is one more than the modifier bits: ESC [ 1 ; 5 A gives 4. A missing parameter,
  // 0 or 1 means none.
  uint8_t modifiers = count >= 2 && params[1] > 1 ? static_cast<uint8_t>((params[1] - 1) & 7) : 0;
  NamedKey key;
  if (final == '~' && tilde_key(params[0], key)) return {Status::Event, used, key_event(named_key(key, modifiers))};
  if (letter_key(final, key)) return {Status::Event, used, key_event(named_key(key, modifiers))};
  if (final == 'Z') return {Status::Event, used, key_event({0, pc::scan::kShiftTab})};
  return {Status::Skip, used, {}};
}

KeyDecoder::Result KeyDecoder::parse_ss3(const uint8_t* p, std::size_t n) const {
  if (n == 2) {
    if (quiet_) return {Status::Event, 2, key_event(alt_key(plain_key('O')))};
    return {Status::Incomplete, 0, {}};
  }
  std::size_t at = 2;
  uint8_t modifiers = 0;
  if (p[2] >= '2' && p[2] <= '8') {  // some terminals put the modifier here
    if (n < 4) return quiet_ ? Result{Status::Skip, n, {}} : Result{Status::Incomplete, 0, {}};
    // Same scale as in CSI sequences: '5' gives 4.
    modifiers = static_cast<uint8_t>(p[2] - '1');
    at = 3;
  }
  NamedKey key;
  if (letter_key(p[at], key)) return {Status::Event, at + 1, key_event(named_key(key, modifiers))};
  if (p[at] == 'M') return {Status::Event, at + 1, key_event(plain_key(13))};  // keypad Enter
  return {Status::Skip, at + 1, {}};
}

KeyDecoder::Result KeyDecoder::parse_high(const uint8_t* p, std::size_t n) const {
  uint8_t low = static_cast<uint8_t>(p[0] & 0x7F);
  // The fallback reading, Alt with the low seven bits. It uses one byte, so after malformed UTF-8
  // the bytes that follow are parsed on their own.
  const Result meta{Status::Event, 1, key_event(alt_key(low == kEsc ? kEscKey : plain_key(low)))};
  if (!utf8_) return meta;
  std::size_t size = p[0] >= 0xC2 && p[0] <= 0xDF ? 2 : p[0] >= 0xE0 && p[0] <= 0xEF ? 3 : p[0] >= 0xF0 && p[0] <= 0xF4 ? 4 : 0;
  if (size == 0) return meta;
  // Keeps the payload bits of the lead byte: the mask is 0x1F for two bytes, 0x0F for three, 0x07
  // for four. C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
  char32_t ch = p[0] & (0x7F >> size);
  for (std::size_t k = 1; k < size; ++k) {
    if (k >= n) return quiet_ ? meta : Result{Status::Incomplete, 0, {}};
    if ((p[k] & 0xC0) != 0x80) return meta;
    ch = (ch << 6) | (p[k] & 0x3F);
  }
  uint8_t code;
  if (!posix::cp437::from_unicode(ch, code)) return {Status::Skip, size, {}};
  return {Status::Event, size, key_event({code, 0})};
}

KeyDecoder::Result KeyDecoder::match_extra(const uint8_t* p, std::size_t n) const {
  bool prefix = false;
  for (std::size_t k = 0; k < extra_count_; ++k) {
    const Extra& x = extras_[k];
    std::size_t common = n < x.len ? n : x.len;
    if (std::memcmp(p, x.bytes.data(), common) != 0) continue;
    // A complete match wins at once, even when a longer entry with the same start could still
    // follow.
    if (n >= x.len) return {Status::Event, x.len, key_event(x.key)};
    prefix = true;
  }
  // Skip with 0 used means no match here; parse_escape must not pass it on, as next would then
  // loop without removing anything.
  return {prefix ? Status::Incomplete : Status::Skip, 0, {}};
}

}  // namespace posix
