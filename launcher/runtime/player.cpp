#include "launcher/runtime/player.h"

#include "launcher/runtime/run_program.h"
#include "launcher/steps.h"

namespace launcher {
namespace {

constexpr std::string_view kDefaultPrompt = "Strike any key when ready...";
constexpr std::string_view kLineEnd = "\r\n";

std::string_view text_at(const Image& image, uint16_t address) {
  std::string_view text;
  image.text(address, text);
  return text;
}

// The argument characters of an expanded interpreter text, without a closing CR.
std::string_view without_cr(std::string_view text) {
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  return text;
}

}  // namespace

Player::Player(const Image& image, Services& services)
    : image_(image),
      services_(services),
      writer_(services),
      state_{image.data_byte(kExitCode), image.data_byte(kParameterShift)},
      echo_(image.data_byte(kEchoSetting)) {}

void Player::expand(uint16_t address) { expand_text(text_at(image_, address), services_, state_, buffer_); }

bool Player::exists(uint16_t name_template) {
  expand(name_template);
  return services_.file_exists(buffer_.view());
}

uint8_t Player::run() {
  std::size_t at = image_.first_step();
  Step step;
  while (image_.decode(at, step)) {
    std::size_t next = at + step.length;
    switch (step.op) {
      case kEcho:
        echo_ = step.value;
        break;
      case kClear:
        writer_.clear();
        break;
      case kCursor:
        writer_.place(text_at(image_, step.first));
        break;
      case kWrite:
        writer_.write(text_at(image_, step.first));
        break;
      case kWriteExpand:
        expand(step.first);
        writer_.write(buffer_.view());
        break;
      case kIfExist:
      case kIfNotExist: {
        bool found = exists(step.first);
        Step skipped;
        if (found != (step.op == kIfExist) && image_.decode(next, skipped)) next += skipped.length;
        break;
      }
      case kInterpreter:
        expand(step.first);
        run_interpreter(services_, without_cr(buffer_.view()));
        writer_.forget_column();
        break;
      case kRun: {
        std::string_view args;
        image_.argument_text(step.second, args);
        expand(step.first);
        RunOutcome outcome = run_program(services_, buffer_.view(), args, state_);
        writer_.forget_column();
        if (outcome == RunOutcome::Refused) return kRefusedBatch;
        break;
      }
      case kPause:
        services_.write_output(step.first ? text_at(image_, step.first) : kDefaultPrompt);
        services_.read_key();
        services_.write_output(kLineEnd);
        writer_.forget_column();
        break;
      case kGoto: {
        uint16_t target = 0;
        image_.label_target(step.first, target);
        next = target;
        break;
      }
      case kEnd:
        return step.value;
      default:
        break;
    }
    at = next;
  }
  return kRanOffEnd;
}

}  // namespace launcher
