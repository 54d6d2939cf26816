// The temporary files a program has made and not yet renamed or deleted, and
// their removal when a signal ends the program.
#pragma once

#include <signal.h>

#include <cstdint>
#include <string>

namespace host::detail {

// The number of the next temporary name to try: random, or what a test set.
uint32_t next_temp_number();

// Notes a temporary file just created, and forgets it once it is renamed or
// deleted. A note puts the handler on every ending signal where it is not in
// place yet (signals left ignored stay ignored). The signal then takes the
// course it had before, and the noted files are deleted when that course
// ends the program: the default action, or a handler that ends the program
// by setting the default action and raising the signal again. A handler that
// catches the signal and goes on keeps them (and so does one that calls
// _exit). Call both while the ending signals are blocked, together with the
// create, rename or delete, so that no signal comes between the two.
void note_temp_file(const std::string& host);
void forget_temp_file(const std::string& host);

// Blocks the ending signals for the life of the object.
class EndingSignalsBlocked {
 public:
  EndingSignalsBlocked();
  ~EndingSignalsBlocked();
  EndingSignalsBlocked(const EndingSignalsBlocked&) = delete;
  EndingSignalsBlocked& operator=(const EndingSignalsBlocked&) = delete;

 private:
  sigset_t saved_;
};

}  // namespace host::detail
