// Services, far copies and interrupt vectors of the real-mode PC.
#include "platform/dos/machine.h"

#include <cstddef>

extern "C" uint16_t dos_psp;  // stored by the start-up code

namespace dos {
namespace {

volatile uint8_t service_depth = 0;

}  // namespace

}  // namespace dos

// Loads the registers of r, raises the service's interrupt, and stores the
// registers and the carry and zero flags back (interrupts.S).
extern "C" void dos_service(dos::Regs* r, uint32_t service);

namespace dos {

static_assert(offsetof(Regs, carry) == 12 && offsetof(Regs, zero) == 13, "the layout dos_service stores into");

void call(Service service, Regs& r) {
  service_depth = static_cast<uint8_t>(service_depth + 1);
  dos_service(&r, service);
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
