#include "launcher/runtime/image.h"

#include "launcher/steps.h"

namespace launcher {
namespace {

constexpr std::size_t kLabelRecordHead = 5;  // distance word, address word, name length
constexpr uint16_t kLastRecord = 0xFFFF;

// One bit per byte offset of an image.
class OffsetSet {
 public:
  bool has(std::size_t i) const { return bits_[i / 8] & (1u << (i % 8)); }
  void add(std::size_t i) { bits_[i / 8] = static_cast<uint8_t>(bits_[i / 8] | 1u << (i % 8)); }
  void remove(std::size_t i) { bits_[i / 8] = static_cast<uint8_t>(bits_[i / 8] & ~(1u << (i % 8))); }

 private:
  // Rounded up to whole bytes: 3295 offsets take (3295 + 8) / 8 = 412 bytes, which hold 3296 bits.
  uint8_t bits_[(kImageSize + 8) / 8] = {};
};

// The text of a wrong size, which names the image's size.
struct SizeFaultText {
  char text[64] = {};
  std::size_t size = 0;
  constexpr void add(std::string_view part) {
    for (char c : part) text[size++] = c;
  }
};

constexpr SizeFaultText size_fault_text() {
  SizeFaultText t;
  t.add("not a launcher image (it is not ");
  char digits[5] = {};
  int count = 0;
  for (unsigned v = kImageSize; v > 0; v /= 10) digits[count++] = static_cast<char>('0' + v % 10);
  while (count > 0) t.text[t.size++] = digits[--count];
  t.add(" bytes long)");
  return t;
}

constexpr SizeFaultText kSizeFault = size_fault_text();

}  // namespace

uint16_t Image::data_block() const { return static_cast<uint16_t>(word(kDataBlockAddressOffset) - kLoadBase); }

uint16_t Image::first_step() const { return static_cast<uint16_t>(data_word(kFirstStep) - kLoadBase); }

bool Image::offset_of(uint16_t address, std::size_t& offset) const {
  if (address < kLoadBase || static_cast<std::size_t>(address - kLoadBase) >= bytes_.size()) return false;
  offset = address - kLoadBase;
  return true;
}

// The view points into the image's own bytes, so it lasts only as long as they do.
bool Image::text(uint16_t address, std::string_view& text) const {
  std::size_t start;
  if (!offset_of(address, start)) return false;
  for (std::size_t end = start; end < bytes_.size(); ++end) {
    if (bytes_[end] == 0) {
      text = std::string_view(reinterpret_cast<const char*>(bytes_.data()) + start, end - start);
      return true;
    }
  }
  return false;
}

bool Image::argument_text(uint16_t address, std::string_view& text) const {
  std::size_t start;
  if (!offset_of(address, start)) return false;
  std::size_t count = bytes_[start];
  // The count includes the closing CR, so the CR sits at start + count: with a count of 3 at
  // offset 10 the characters are at 11 to 13 and 13 must be the CR. A count of 0 has no room for
  // it.
  if (count == 0 || start + count >= bytes_.size() || bytes_[start + count] != '\r') return false;
  text = std::string_view(reinterpret_cast<const char*>(bytes_.data()) + start + 1, count);
  return true;
}

// Walks the records from the table's start instead of reading at address directly, so an address
// that points into the middle of a record is turned down.
bool Image::label_target(uint16_t address, uint16_t& offset) const {
  std::size_t record = data_block() + data_word(kLabelTable);
  for (std::size_t n = 0; record + kLabelRecordHead <= bytes_.size() && n < bytes_.size(); ++n) {
    uint16_t distance = word(record);
    if (record + kLoadBase == address) {
      std::size_t target;
      if (!offset_of(word(record + 2), target)) return false;
      offset = static_cast<uint16_t>(target);
      return true;
    }
    // Tested after the match, so the last record can be a jump's target as well. A distance below
    // the record head would stay inside this record, and 0 would never move on.
    if (distance == kLastRecord || distance < kLabelRecordHead) return false;
    record += distance;
  }
  return false;
}

bool Image::operands_sound(const Step& step) const {
  std::string_view text;
  uint16_t target;
  switch (step.op) {
    case kCursor:
    case kWrite:
    case kWriteExpand:
    case kIfExist:
    case kIfNotExist:
    case kInterpreter:
      return this->text(step.first, text);
    case kRun:
      return this->text(step.first, text) && argument_text(step.second, text);
    case kPause:
      // Address 0 means the step brings no prompt of its own, which the player replaces with
      // kDefaultPrompt.
      return step.first == 0 || this->text(step.first, text);
    case kGoto:
      return label_target(step.first, target);
    default:
      return true;
  }
}

bool Image::decode(std::size_t offset, Step& step) const {
  if (offset >= bytes_.size()) return false;
  step.op = bytes_[offset];
  step.length = step_length(step.op);
  if (step.length == 0 || offset + step.length > bytes_.size()) return false;
  // The operands are read whatever the opcode; for a short step they may hold bytes of the next
  // step, or 0 past the image's end, and mean nothing.
  step.value = byte(offset + 1);
  step.first = word(offset + 1);
  step.second = word(offset + 3);
  return operands_sound(step);
}

ImageFault check_image(std::span<const uint8_t> bytes) {
  if (bytes.size() != kImageSize) return ImageFault::Size;
  Image image(bytes);
  if (image.word(kDataBlockAddressOffset) != kDataBlockOffset + kLoadBase) return ImageFault::DataBlock;
  uint16_t first = image.data_word(kFirstStep);
  if (first < kLoadBase || first - kLoadBase <= kDataBlockOffset || first - kLoadBase >= kImageSize) return ImageFault::FirstStep;

  // The label records chain forwards from the table's start to a last one,
  // and each names an address inside the image.
  std::size_t record = kDataBlockOffset + image.data_word(kLabelTable);
  OffsetSet pending;
  for (;;) {
    if (record + kLabelRecordHead > kImageSize) return ImageFault::LabelTable;
    uint16_t distance = image.word(record);
    uint16_t target = image.word(record + 2);
    std::size_t end = record + kLabelRecordHead + image.byte(record + 4);
    if (end > kImageSize || target < kLoadBase || target - kLoadBase >= kImageSize) return ImageFault::LabelTable;
    // Labels are starting points even when no jump uses them, so the steps behind each one must
    // decode too.
    pending.add(target - kLoadBase);
    if (distance == kLastRecord) break;
    // The next record may not begin before this one's name ends: a 4-character name needs a
    // distance of at least 5 + 4 = 9. So the chain only moves forwards and this loop must end.
    if (record + distance < end) return ImageFault::LabelTable;
    record += distance;
  }

  // Every step reachable from the first step or a label decodes; running
  // off the image's end is allowed (the program then ends with 255).
  pending.add(first - kLoadBase);
  OffsetSet seen;
  // Offsets added ahead of at are handled in the same pass, those behind it, as after a backward
  // jump, in the next. Each offset is decoded once, and a pass that meets no new step ends the
  // search.
  for (bool more = true; more;) {
    more = false;
    for (std::size_t at = 0; at < kImageSize; ++at) {
      if (!pending.has(at)) continue;
      pending.remove(at);
      if (seen.has(at)) continue;
      seen.add(at);
      more = true;
      Step step;
      if (!image.decode(at, step)) return ImageFault::Steps;
      std::size_t next = at + step.length;
      uint16_t target;
      if (step.op == kGoto && image.label_target(step.first, target)) {
        pending.add(target);
      } else if (step.op != kEnd && next < kImageSize) {
        pending.add(next);
        Step skipped;
        bool conditional = step.op == kIfExist || step.op == kIfNotExist;
        // A condition can go on to the next step or to the one after it, so both are checked. If
        // the next one does not decode, its own turn reports the fault.
        if (conditional && image.decode(next, skipped) && next + skipped.length < kImageSize)
          pending.add(next + skipped.length);
      }
    }
  }
  return ImageFault::None;
}

std::string_view describe(ImageFault fault) {
  switch (fault) {
    case ImageFault::None: return "a launcher image";
    case ImageFault::Size: return {kSizeFault.text, kSizeFault.size};
    case ImageFault::DataBlock: return "not a launcher image (no script data block at its fixed place)";
    case ImageFault::FirstStep: return "not a launcher image (its first step lies outside the step list)";
    case ImageFault::LabelTable: return "not a launcher image (its label table is broken)";
    case ImageFault::Steps: return "not a launcher image (its step list does not decode)";
  }
  return "not a launcher image";
}

}  // namespace launcher
