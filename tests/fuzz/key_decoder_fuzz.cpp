// The terminal key decoder on any bytes, fed in pieces with quiet spells
// between some of them. Input: a flags byte (bit 0: a UTF-8 terminal), the
// number of extra key strings (up to 3), each as a length byte, its bytes
// and the key's two codes, then the terminal input as pieces of a length
// byte and that many bytes; after every second piece the input goes quiet.
#include <cstdlib>

#include "platform/posix/key_decoder.h"

namespace {

class Input {
 public:
  Input(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return pos_ >= size_; }
  uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  std::size_t take(std::size_t wanted, const uint8_t*& bytes) {
    std::size_t n = wanted < size_ - pos_ ? wanted : size_ - pos_;
    bytes = data_ + pos_;
    pos_ += n;
    return n;
  }

 private:
  const uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// Takes every complete event; a mouse event always names a cell.
void Drain(posix::KeyDecoder& decoder, std::size_t fed) {
  posix::InputEvent event;
  std::size_t events = 0;
  while (decoder.next(event)) {
    if (event.kind != posix::InputEvent::Kind::Key && (event.col < 1 || event.row < 1)) std::abort();
    if (++events > fed) std::abort();  // every event uses at least one byte
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  Input input(data, size);
  posix::KeyDecoder decoder((input.byte() & 1) != 0);
  for (int extras = input.byte() % 4; extras > 0; --extras) {
    const uint8_t* bytes;
    std::size_t length = input.take(input.byte() % 17, bytes);
    pc::KeyStroke key{input.byte(), input.byte()};
    decoder.add_sequence(std::string_view(reinterpret_cast<const char*>(bytes), length), key);
  }
  std::size_t fed = 0;
  for (int piece = 1; !input.empty(); ++piece) {
    const uint8_t* bytes;
    std::size_t length = input.take(input.byte(), bytes);
    decoder.feed(bytes, length);
    fed += length;
    Drain(decoder, fed);
    if (piece % 2 == 0) {
      decoder.expire();
      Drain(decoder, fed);
    }
  }
  decoder.expire();
  Drain(decoder, fed);
  if (decoder.waiting()) std::abort();  // quiet input settles everything held
  return 0;
}
