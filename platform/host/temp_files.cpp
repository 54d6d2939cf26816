// Temporary files deleted on the ending signals. The set of names changes
// only while those signals are blocked, so a handler always finds it whole;
// the handler itself only reads it and calls unlink(2).
#include "platform/host/temp_files.h"

#include <sys/random.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <unordered_set>

#include "platform/host/dos_names.h"
#include "platform/host/ending_signals.h"

namespace host::detail {
namespace {

using host::each_ending_signal;

std::unordered_set<std::string>& names() {
  static auto* set = new std::unordered_set<std::string>;  // never destroyed: a late signal can still read it
  return *set;
}

uint32_t (*g_numbers)() = nullptr;  // a test's numbers, or nullptr for random ones

struct sigaction g_before[NSIG];  // what each ending signal did before the handler took it

bool plain(const struct sigaction& act, void (*handler)(int)) {
  return (act.sa_flags & SA_SIGINFO) == 0 && act.sa_handler == handler;
}

void delete_noted() {
  for (const std::string& name : names()) unlink(name.c_str());
}

// The handler before this one has set the signal back to its default action
// and raised it again, as a handler that restores something and then ends
// the program does: the program ends as soon as this handler returns.
bool about_to_end(int sig) {
  struct sigaction now {};
  sigset_t pending;
  return sigaction(sig, nullptr, &now) == 0 && plain(now, SIG_DFL) && sigpending(&pending) == 0 &&
         sigismember(&pending, sig) == 1;
}

// The files go only when the signal ends the program: a handler of the
// program's own that catches the signal and goes on keeps them.
void on_ending(int sig, siginfo_t* info, void* context) {
  int saved_errno = errno;
  const struct sigaction& before = g_before[sig];
  if (plain(before, SIG_DFL)) {
    delete_noted();
    signal(sig, SIG_DFL);
    raise(sig);  // delivered when this handler returns: the signal's usual end
  } else {
    if ((before.sa_flags & SA_SIGINFO) != 0)
      before.sa_sigaction(sig, info, context);
    else
      before.sa_handler(sig);
    if (about_to_end(sig)) delete_noted();
  }
  errno = saved_errno;
}

bool ours(const struct sigaction& act) { return (act.sa_flags & SA_SIGINFO) != 0 && act.sa_sigaction == on_ending; }

// Puts the handler on every ending signal that is not ignored and does not
// have it yet, keeping what was there to run after it.
void take_ending_signals() {
  each_ending_signal([](int sig) {
    struct sigaction now {};
    sigaction(sig, nullptr, &now);
    if (ours(now) || plain(now, SIG_IGN)) return;
    g_before[sig] = now;
    struct sigaction act {};
    act.sa_sigaction = on_ending;
    act.sa_flags = SA_SIGINFO;
    sigfillset(&act.sa_mask);
    sigaction(sig, &act, nullptr);
  });
}

}  // namespace

// getrandom(2) fails without waiting only early at boot, before the system
// has gathered entropy; then the clock and the process id stand in.
uint32_t next_temp_number() {
  if (g_numbers) return g_numbers();
  uint32_t n = 0;
  if (getrandom(&n, sizeof n, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof n)) return n;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<uint32_t>(now.tv_nsec) * 2654435761u ^ static_cast<uint32_t>(getpid());
}

EndingSignalsBlocked::EndingSignalsBlocked() {
  sigset_t set;
  sigemptyset(&set);
  each_ending_signal([&set](int sig) { sigaddset(&set, sig); });
  sigprocmask(SIG_BLOCK, &set, &saved_);
}

EndingSignalsBlocked::~EndingSignalsBlocked() { sigprocmask(SIG_SETMASK, &saved_, nullptr); }

void note_temp_file(const std::string& host) {
  take_ending_signals();  // each time: a handler the program has set since then runs after this one
  names().insert(host);
}

void forget_temp_file(const std::string& host) { names().erase(host); }

}  // namespace host::detail

namespace host {

void set_temp_numbers(uint32_t (*next)()) { detail::g_numbers = next; }

}  // namespace host
