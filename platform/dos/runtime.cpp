// What the compiled code needs from outside and no library provides here:
// the string-memory functions, the 64-bit division helpers and the C++
// run time's few entry points. None of the library's throw helpers is ever
// meant to be reached; if one is, the program ends cleanly.
#include <cstddef>
#include <cstdint>

#include "platform/dos/start.h"

extern "C" {

// rep movsb and rep stosb, so that the compiler cannot turn them back into
// calls of themselves; ES = DS and DF = 0 whenever compiled code runs.
void* memcpy(void* to, const void* from, size_t n) {
  void* result = to;
  asm volatile("rep movsb" : "+D"(to), "+S"(from), "+c"(n) : : "memory");
  return result;
}

void* memmove(void* to, const void* from, size_t n) {
  if (reinterpret_cast<uintptr_t>(to) <= reinterpret_cast<uintptr_t>(from) ||
      reinterpret_cast<uintptr_t>(to) >= reinterpret_cast<uintptr_t>(from) + n)
    return memcpy(to, from, n);
  char* d = static_cast<char*>(to) + n - 1;
  const char* s = static_cast<const char*>(from) + n - 1;
  asm volatile("std\n\trep movsb\n\tcld" : "+D"(d), "+S"(s), "+c"(n) : : "memory");
  return to;
}

void* memset(void* to, int c, size_t n) {
  void* result = to;
  asm volatile("rep stosb" : "+D"(to), "+c"(n) : "a"(c) : "memory");
  return result;
}

int memcmp(const void* a, const void* b, size_t n) {
  const unsigned char* p = static_cast<const unsigned char*>(a);
  const unsigned char* q = static_cast<const unsigned char*>(b);
  for (; n; --n, ++p, ++q)
    if (*p != *q) return *p - *q;
  return 0;
}

void* memchr(const void* s, int c, size_t n) {
  const unsigned char* p = static_cast<const unsigned char*>(s);
  for (; n; --n, ++p)
    if (*p == static_cast<unsigned char>(c)) return const_cast<unsigned char*>(p);
  return nullptr;
}

size_t strlen(const char* s) {
  size_t n = 0;
  while (s[n]) ++n;
  return n;
}

// The 64-bit division helpers, called with the same register convention
// as every other function of the program.
static uint64_t divide(uint64_t n, uint64_t d, uint64_t& remainder) {
  if (d == 0) {
    remainder = 0;
    return ~uint64_t{0};
  }
  if ((d >> 32) == 0 && (n >> 32) < d) {  // the quotient fits 32 bits: one divl
    uint32_t q, r;
    asm("divl %4" : "=a"(q), "=d"(r) : "a"(static_cast<uint32_t>(n)), "d"(static_cast<uint32_t>(n >> 32)),
        "rm"(static_cast<uint32_t>(d)));
    remainder = r;
    return q;
  }
  uint64_t q = 0, r = 0;
  for (int bit = 63; bit >= 0; --bit) {
    r = (r << 1) | ((n >> bit) & 1);
    if (r >= d) {
      r -= d;
      q |= uint64_t{1} << bit;
    }
  }
  remainder = r;
  return q;
}

static uint64_t magnitude(int64_t v) { return v < 0 ? -static_cast<uint64_t>(v) : static_cast<uint64_t>(v); }

__attribute__((used)) uint64_t __udivdi3(uint64_t n, uint64_t d) {
  uint64_t r;
  return divide(n, d, r);
}

__attribute__((used)) uint64_t __umoddi3(uint64_t n, uint64_t d) {
  uint64_t r;
  divide(n, d, r);
  return r;
}

__attribute__((used)) int64_t __divdi3(int64_t n, int64_t d) {
  uint64_t r;
  const uint64_t q = divide(magnitude(n), magnitude(d), r);
  return ((n < 0) != (d < 0)) ? -static_cast<int64_t>(q) : static_cast<int64_t>(q);
}

__attribute__((used)) int64_t __moddi3(int64_t n, int64_t d) {
  uint64_t r;
  divide(magnitude(n), magnitude(d), r);
  return n < 0 ? -static_cast<int64_t>(r) : static_cast<int64_t>(r);
}

// Static objects with destructors register them here; a DOS program ends
// without running them, as its memory goes back to DOS as it is.
void* __dso_handle = nullptr;
int __cxa_atexit(void (*)(void*), void*, void*) { return 0; }

void __cxa_pure_virtual() { dos::fatal_end(); }

}  // extern "C"

namespace std {
[[noreturn]] void __throw_out_of_range_fmt(const char*, ...) { dos::fatal_end(); }
[[noreturn]] void __throw_out_of_range(const char*) { dos::fatal_end(); }
[[noreturn]] void __throw_length_error(const char*) { dos::fatal_end(); }
[[noreturn]] void __throw_logic_error(const char*) { dos::fatal_end(); }
}  // namespace std

void operator delete(void*) noexcept {}
void operator delete(void*, size_t) noexcept {}
