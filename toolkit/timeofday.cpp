// TimeOfDay: seconds since midnight, in steps of one timer tick, as a
// single-precision number made by integer arithmetic.
#include "platform/pc.h"
#include "toolkit/sound.h"

namespace tk {

namespace {

// The timer counts this many ticks from one midnight to the next; a tick
// lasts 86400 / 1573040 seconds, which lies in [2^-5, 2^-4).
constexpr uint64_t kTicksPerDay = 1573040;
constexpr uint64_t kSecondsPerDay = 86400;

constexpr int kMantissaBits = 24;  // with the leading 1
constexpr int kExponentBias = 127;

// The seconds of one tick in single precision: kTickMantissa * 2^-kTickScale,
// the quotient rounded to nearest (it is never a tie: the divisor holds the
// odd factors 7 and 53, which the dividend lacks).
constexpr int kTickScale = 28;
constexpr uint64_t kTickMantissa = ((kSecondsPerDay << (kTickScale + 1)) / kTicksPerDay + 1) / 2;
static_assert(kTickMantissa >> (kMantissaBits - 1) == 1, "the mantissa has exactly 24 bits");

int highest_bit(uint64_t value) {
  int bit = -1;
  while (value != 0) {
    value >>= 1;
    ++bit;
  }
  return bit;
}

}  // namespace

Single SecondsOfTicks(uint32_t ticks) {
  // The exact product is product * 2^-kTickScale; round it to 24 bits.
  uint64_t product = uint64_t{ticks} * kTickMantissa;
  if (product == 0) return Single{0};
  int shift = highest_bit(product) - (kMantissaBits - 1);
  uint64_t mantissa;
  if (shift > 0) {
    const uint64_t rest = product & ((uint64_t{1} << shift) - 1);
    const uint64_t half = uint64_t{1} << (shift - 1);
    mantissa = product >> shift;
    if (rest > half || (rest == half && (mantissa & 1) != 0)) ++mantissa;
    if (mantissa >> kMantissaBits != 0) {
      mantissa >>= 1;
      ++shift;
    }
  } else {
    mantissa = product << -shift;
  }
  // mantissa * 2^(shift - kTickScale) = 1.fraction * 2^exponent.
  const int exponent = shift - kTickScale + (kMantissaBits - 1);
  const uint32_t fraction = static_cast<uint32_t>(mantissa) & ((uint32_t{1} << (kMantissaBits - 1)) - 1);
  return Single{static_cast<uint32_t>(exponent + kExponentBias) << (kMantissaBits - 1) | fraction};
}

Single TimeOfDay() { return SecondsOfTicks(pc::ticks_since_midnight()); }

}  // namespace tk
