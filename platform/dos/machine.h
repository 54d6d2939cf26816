// The real-mode PC as the DOS backend reaches it: memory outside the
// program's segment, I/O ports, and BIOS and DOS services.
//
// The program's pointers are 16-bit offsets into its data segment (DS = ES
// = SS whenever compiled code runs). Everything else, display memory, the
// BIOS data area, the PSP and the environment, is reached with an explicit
// segment through FS, which no compiled code uses.
#pragma once

#include <cstdint>

namespace dos {

// ---- memory outside the data segment ----

inline uint8_t peek8(uint16_t seg, uint16_t off) {
  uint8_t v;
  asm volatile("movw %w1, %%fs\n\tmovb %%fs:(%k2), %0" : "=q"(v) : "r"(seg), "r"(uint32_t{off}) : "memory");
  return v;
}

inline uint16_t peek16(uint16_t seg, uint16_t off) {
  uint16_t v;
  asm volatile("movw %w1, %%fs\n\tmovw %%fs:(%k2), %0" : "=r"(v) : "r"(seg), "r"(uint32_t{off}) : "memory");
  return v;
}

// One instruction: a tick cannot come between its two halves.
inline uint32_t peek32(uint16_t seg, uint16_t off) {
  uint32_t v;
  asm volatile("movw %w1, %%fs\n\tmovl %%fs:(%k2), %0" : "=r"(v) : "r"(seg), "r"(uint32_t{off}) : "memory");
  return v;
}

inline void poke32(uint16_t seg, uint16_t off, uint32_t v) {
  asm volatile("movw %w0, %%fs\n\tmovl %1, %%fs:(%k2)" : : "r"(seg), "r"(v), "r"(uint32_t{off}) : "memory");
}

// Copies bytes from the data segment to seg:off, and back.
void copy_out(uint16_t seg, uint16_t off, const void* from, uint16_t bytes);
void copy_in(void* to, uint16_t seg, uint16_t off, uint16_t bytes);

inline uint16_t data_segment() {
  uint16_t v;
  asm volatile("movw %%ds, %0" : "=r"(v));
  return v;
}

template <class T>
inline uint16_t offset_of(T* p) {
  return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(p));
}

// ---- ports and the interrupt flag ----

inline uint8_t in8(uint16_t port) {
  uint8_t v;
  asm volatile("inb %w1, %0" : "=a"(v) : "Nd"(port));
  return v;
}

inline void out8(uint16_t port, uint8_t v) { asm volatile("outb %0, %w1" : : "a"(v), "Nd"(port)); }

// Interrupts off for the lifetime of the object, then back as they were.
class NoInterrupts {
 public:
  NoInterrupts() { asm volatile("pushfl\n\tpopl %0\n\tcli" : "=r"(flags_) : : "memory"); }
  ~NoInterrupts() { asm volatile("pushl %0\n\tpopfl" : : "r"(flags_) : "memory", "cc"); }
  NoInterrupts(const NoInterrupts&) = delete;
  NoInterrupts& operator=(const NoInterrupts&) = delete;

 private:
  uint32_t flags_;
};

// Waits for the next interrupt (a tick at the latest).
inline void idle() { asm volatile("sti\n\thlt" : : : "memory"); }

// ---- BIOS and DOS services ----

struct Regs {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0;
  bool carry = false;  // the service's error flag
  bool zero = false;   // int 16h function 1: no keystroke waiting
};

// The services used, in the order of dos_service's table (interrupts.S).
enum Service : uint8_t {
  kVideoBios,     // int 10h
  kSystemBios,    // int 15h
  kKeyboardBios,  // int 16h
  kDos,           // int 21h
  kMouseDriver,   // int 33h
};
constexpr uint8_t kMouseVector = 0x33;

// Calls a service with the registers of r and leaves its results there.
// While the main flow is inside a service, in_service() is true: the tick
// then calls no service itself (see video.cpp).
void call(Service service, Regs& r);
bool in_service();

// The PSP of the program and the BIOS data area.
uint16_t psp_segment();
constexpr uint16_t kBiosData = 0x40;

// Reads and writes an interrupt vector (segment in the high half) with
// interrupts disabled, so no interrupt sees half of one.
uint32_t vector(uint8_t number);
void set_vector(uint8_t number, uint32_t far_address);

// The far address of a routine of the program: code segment and offset.
uint32_t code_address(void (*routine)());

}  // namespace dos
