// Services, far copies and interrupt vectors of the real-mode PC.
#include "platform/dos/machine.h"

extern "C" uint16_t dos_psp;  // stored by the start-up code

namespace dos {
namespace {

volatile uint8_t service_depth = 0;

// ES, DS and EBP are kept across the service: some BIOS routines change
// them, and the compiled code relies on all three.
template <uint8_t N>
void raw_call(Regs& r) {
  asm volatile(
      "pushw %%es\n\t"
      "pushw %%ds\n\t"
      "pushl %%ebp\n\t"
      "int %[n]\n\t"
      "popl %%ebp\n\t"
      "popw %%ds\n\t"
      "popw %%es"
      : "+a"(r.ax), "+b"(r.bx), "+c"(r.cx), "+d"(r.dx), "+S"(r.si), "+D"(r.di), "=@ccc"(r.carry), "=@ccz"(r.zero)
      : [n] "i"(N)
      : "memory");
}

}  // namespace

void call(Service service, Regs& r) {
  service_depth = static_cast<uint8_t>(service_depth + 1);
  switch (service) {
    case kVideoBios:
      raw_call<kVideoBios>(r);
      break;
    case kKeyboardBios:
      raw_call<kKeyboardBios>(r);
      break;
    case kDos:
      raw_call<kDos>(r);
      break;
    case kMouseDriver:
      raw_call<kMouseDriver>(r);
      break;
    case kSystemBios:
      raw_call<kSystemBios>(r);
      break;
  }
  service_depth = static_cast<uint8_t>(service_depth - 1);
}

bool in_service() { return service_depth != 0; }

void copy_out(uint16_t seg, uint16_t off, const void* from, uint16_t bytes) {
  uint32_t d = off, s = offset_of(from), n = bytes;
  asm volatile("pushw %%es\n\tmovw %w3, %%es\n\trep movsb\n\tpopw %%es"
               : "+D"(d), "+S"(s), "+c"(n)
               : "r"(seg)
               : "memory");
}

void copy_in(void* to, uint16_t seg, uint16_t off, uint16_t bytes) {
  uint32_t d = offset_of(to), s = off, n = bytes;
  asm volatile("pushw %%ds\n\tmovw %w3, %%ds\n\trep movsb\n\tpopw %%ds"
               : "+D"(d), "+S"(s), "+c"(n)
               : "r"(seg)
               : "memory");
}

uint16_t psp_segment() { return dos_psp; }

uint32_t vector(uint8_t number) {
  NoInterrupts quiet;
  return peek32(0, static_cast<uint16_t>(number * 4));
}

void set_vector(uint8_t number, uint32_t far_address) {
  NoInterrupts quiet;
  poke32(0, static_cast<uint16_t>(number * 4), far_address);
}

uint32_t code_address(void (*routine)()) {
  uint16_t cs;
  asm("movw %%cs, %0" : "=r"(cs));
  return (uint32_t{cs} << 16) | static_cast<uint16_t>(reinterpret_cast<uintptr_t>(routine));
}

}  // namespace dos
