/*
 * Plays an image's step list: run() decodes the step at the current offset, and step() carries it
 * out through Services and the screen writer and may move the offset that follows. Templates are
 * expanded into the one buffer_, so each expansion replaces the last. state_ carries a program's
 * exit code on to later "%?" references.
 */
#include "launcher/runtime/player.h"

#include "launcher/runtime/run_program.h"
#include "launcher/steps.h"

namespace launcher {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The result of text() is not tested because decode() has already refused a step whose text leaves
// the image.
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

Player::Player(const Image& image, Services& services, uint32_t step_bound)
    : image_(image),
      services_(services),
      writer_(services),
      state_{image.data_byte(kExitCode), image.data_byte(kParameterShift)},
      echo_(image.data_byte(kEchoSetting)),
      step_bound_(step_bound) {}

void Player::expand(uint16_t address) { expand_text(text_at(image_, address), services_, state_, buffer_); }

bool Player::exists(uint16_t name_template) {
  expand(name_template);
  return services_.file_exists(buffer_.view());
}

// A step that ran a child or read a key starts the count of idle steps afresh.
bool Player::step(const Step& step, std::size_t& next, Played& ended) {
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
      // next already lies behind the condition, so adding the following step's length skips just
      // that step. If nothing decodes there, next stays and run() ends with kRanOffEnd.
      if (found != (step.op == kIfExist) && image_.decode(next, skipped)) next += skipped.length;
      break;
    }
    case kInterpreter:
      expand(step.first);
      // No exit code comes back from here, so "%?" keeps the value it had.
      if (run_interpreter(services_, without_cr(buffer_.view())) == Started::Ran) idle_steps_ = 0;
      writer_.forget_column();
      break;
    case kRun: {
      std::string_view args;
      image_.argument_text(step.second, args);
      expand(step.first);
      RunOutcome outcome = run_program(services_, buffer_.view(), args, state_);
      writer_.forget_column();
      // Only a refusal ends the play; a program that was not found or did not start lets the list
      // go on, with the idle count still running.
      if (outcome == RunOutcome::Refused) {
        ended = {Ending::Refused, 0};
        return false;
      }
      if (outcome == RunOutcome::Ran) idle_steps_ = 0;
      break;
    }
    case kPause:
      if (services_.read_key(step.first ? text_at(image_, step.first) : kDefaultPrompt)) idle_steps_ = 0;
      // Sent straight to Services, past the writer, so the writer's column no longer holds.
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
      ended = {Ending::EndStep, step.value};
      return false;
    default:
      break;
  }
  return true;
}

Played Player::run() {
  std::size_t at = image_.first_step();
  Step current;
  Played ended{Ending::EndStep, kRanOffEnd};
  while (image_.decode(at, current)) {
    if (services_.stop_requested()) return {Ending::Stopped, 0};
    // Tested before counting: a bound of 3 lets three idle steps through and stops before the
    // fourth.
    if (step_bound_ != kUnbounded && idle_steps_ == step_bound_) return {Ending::Looping, 0};
    // Counted before the step is carried out, so that a reset to 0 inside step() stands and the
    // resetting step is not counted itself.
    ++idle_steps_;
    std::size_t next = at + current.length;
    if (!step(current, next, ended)) return ended;
    at = next;
  }
  return ended;
}

}  // namespace launcher
