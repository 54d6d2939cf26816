// The launcher image check and step decoder on the real TAVLOOP.COM with
// bytes changed: the input is a list of changes of three bytes each (offset
// low, offset high, new value; the offset taken modulo the image size), so
// that the fuzzer works inside a whole image rather than on random sizes.
// An input of another length than a multiple of three is used as the
// image's bytes themselves.
//
// Every image, passed or refused, is asked for the step, text, argument
// text and label at every offset (a text it gives lies inside the image),
// and a passed image decodes its first step.
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "launcher/runtime/image.h"
#include "launcher/steps.h"
#include "setup/image.h"
#include "tavloop_hex.h"

namespace {

const std::vector<uint8_t>& RealImage() {
  static std::vector<uint8_t> image = [] {
    static setup::HexText hex;
    static setup::ImageBytes bytes;
    if (!setup::join_pieces(std::span<const char* const>(launcher_image::kPieces), hex)) std::abort();
    setup::decode(hex, bytes);
    return std::vector<uint8_t>(bytes, bytes + setup::kImageBytes);
  }();
  return image;
}

// A text the image gives lies inside the image's bytes.
void CheckInside(std::string_view text, const std::vector<uint8_t>& bytes) {
  const char* begin = reinterpret_cast<const char*>(bytes.data());
  if (text.data() < begin || text.data() + text.size() > begin + bytes.size()) std::abort();
}

void AskEverything(const launcher::Image& image, const std::vector<uint8_t>& bytes) {
  for (std::size_t offset = 0; offset <= image.size() + 1; ++offset) {
    launcher::Step step;
    image.decode(offset, step);
    uint16_t address = static_cast<uint16_t>(offset + launcher::kLoadBase);
    std::string_view text;
    if (image.text(address, text)) CheckInside(text, bytes);
    if (image.argument_text(address, text)) CheckInside(text, bytes);
    uint16_t target;
    image.label_target(address, target);
  }
  image.data_block();
  image.first_step();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::vector<uint8_t> bytes;
  if (size % 3 == 0) {
    bytes = RealImage();
    for (std::size_t i = 0; i + 2 < size; i += 3)
      bytes[(data[i] | data[i + 1] << 8) % bytes.size()] = data[i + 2];
  } else {
    bytes.assign(data, data + size);
  }
  launcher::Image image(bytes);
  AskEverything(image, bytes);
  if (launcher::check_image(bytes) != launcher::ImageFault::None) return 0;
  launcher::Step step;
  if (!image.decode(image.first_step(), step)) std::abort();
  return 0;
}
