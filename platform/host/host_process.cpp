#include "platform/host/host_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/host/ending_signals.h"

namespace host {
namespace {

volatile sig_atomic_t received = 0;
volatile sig_atomic_t running_child = 0;  // the child run_and_wait waits for, 0 when none
bool caught = false;
void (*g_fault_restore)() = nullptr;
// What each ending signal did before record took it: put back after a
// child's run (when not caught), and at a fault of the program's own.
struct sigaction before_record[NSIG];

// The interrupt and quit keys reach the child from the terminal itself;
// every other ending signal is passed on to it.
bool passed_on(int sig) { return sig != SIGINT && sig != SIGQUIT; }

// A fault of the program's own ends it as it would have without record:
// the terminal put right, then what was there before (a sanitizer's report,
// or the default action) takes the signal. At a faulting instruction that is
// when the instruction runs again; a raised signal is raised once more.
void record(int sig, siginfo_t* info, void*) {
  if (own_fault(sig, info)) {
    if (g_fault_restore) g_fault_restore();
    sigaction(sig, &before_record[sig], nullptr);
    if (info->si_code <= 0) raise(sig);
    return;
  }
  received = sig;
  if (running_child > 0 && passed_on(sig)) kill(static_cast<pid_t>(running_child), sig);
}

// Installs record for sig unless the signal is ignored; before_record gets what was there.
void install_record(int sig) {
  struct sigaction& before = before_record[sig];
  sigaction(sig, nullptr, &before);
  if (before.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_sigaction = record;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  sigaction(sig, &action, nullptr);
}

// The ending signals, with or without the keys'.
sigset_t ending_set(bool with_keys) {
  sigset_t set;
  sigemptyset(&set);
  each_ending_signal([&](int sig) {
    if (with_keys || passed_on(sig)) sigaddset(&set, sig);
  });
  return set;
}

// Waits for pid's end; the exit code, 128 + the signal, or -1.
int wait_for(pid_t pid) {
  int status = 0;
  pid_t done;
  do {
    done = waitpid(pid, &status, 0);
  } while (done < 0 && errno == EINTR);
  if (done != pid) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

// Around one child's run: the passed-on signals held back until the child is
// known (so that none comes unseen between the look at received and the
// fork) and then passed on to it, interrupt and quit keys for the child
// alone; at the end everything as it was, and in a program that does not
// catch the ending signals, one that came ends the program now.
class ChildSignals {
 public:
  ChildSignals() {
    sigset_t passed = ending_set(false);
    sigprocmask(SIG_BLOCK, &passed, &mask_);
    if (!caught)
      each_ending_signal([](int sig) {
        if (passed_on(sig)) install_record(sig);
      });
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &keys_[0]);
    sigaction(SIGQUIT, &ignore, &keys_[1]);
  }
  ChildSignals(const ChildSignals&) = delete;
  ChildSignals& operator=(const ChildSignals&) = delete;
  ~ChildSignals() {
    release();
    sigaction(SIGINT, &keys_[0], nullptr);
    sigaction(SIGQUIT, &keys_[1], nullptr);
    if (caught) return;
    each_ending_signal([](int sig) {
      if (passed_on(sig)) sigaction(sig, &before_record[sig], nullptr);
    });
    if (received) raise(received);
  }

  void release() { sigprocmask(SIG_SETMASK, &mask_, nullptr); }  // a signal held back arrives now

  // The child's side: a hang-up when this program ends first, even killed
  // (so that no child outlives it; one whose parent has gone already ends
  // now), standard error onto error_fd (when not -1), the keys'
  // dispositions and the mask as they were, then the program; when that
  // fails, its errno goes through report.
  [[noreturn]] void start(pid_t parent, const char* path, char* const argv[], int report, int error_fd) const {
    prctl(PR_SET_PDEATHSIG, SIGHUP);
    if (getppid() != parent) _exit(128 + SIGHUP);
    if (error_fd == STDERR_FILENO) fcntl(error_fd, F_SETFD, 0);
    else if (error_fd >= 0) dup2(error_fd, STDERR_FILENO);
    sigaction(SIGINT, &keys_[0], nullptr);
    sigaction(SIGQUIT, &keys_[1], nullptr);
    sigprocmask(SIG_SETMASK, &mask_, nullptr);
    execv(path, argv);
    int err = errno;
    ssize_t ignored = write(report, &err, sizeof err);
    (void)ignored;
    _exit(127);
  }

 private:
  sigset_t mask_;
  struct sigaction keys_[2] {};
};

// What the child wrote into the report pipe: exec's errno, or 0 when the
// exec closed the pipe by succeeding.
int start_error(int report) {
  int err = 0;
  ssize_t got;
  while ((got = read(report, &err, sizeof err)) < 0 && errno == EINTR) {
  }
  return got == sizeof err ? err : 0;
}

// Drops the oldest bytes down to the bound, up to the next line start.
void trim(KeptOutput& kept) {
  std::string& text = kept.text;
  if (text.size() <= KeptOutput::kKeptBytes) return;
  std::size_t cut = text.size() - KeptOutput::kKeptBytes;
  std::size_t line_end = text.find('\n', cut - 1);
  if (line_end != std::string::npos && line_end + 1 < text.size()) cut = line_end + 1;
  text.erase(0, cut);
  kept.left_out += cut;
}

// Adds bytes to kept; twice the bound may pile up before the oldest go, so
// that a flood is trimmed now and then, not at every read.
void keep(KeptOutput& kept, const char* bytes, std::size_t size) {
  kept.text.append(bytes, size);
  if (kept.text.size() > 2 * KeptOutput::kKeptBytes) trim(kept);
}

// Takes what the pipe holds now, without waiting for more.
void keep_waiting_bytes(int from, KeptOutput& kept) {
  char chunk[4096];
  int waiting = 0;
  if (ioctl(from, FIONREAD, &waiting) != 0) return;
  while (waiting > 0) {
    ssize_t got = read(from, chunk, std::min(sizeof chunk, static_cast<std::size_t>(waiting)));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return;
    keep(kept, chunk, static_cast<std::size_t>(got));
    waiting -= static_cast<int>(got);
  }
}

// Reads the child's standard error from the pipe until the child has ended,
// then what it left in the pipe: a program it started that holds the pipe
// open keeps nobody waiting. Where the child's end cannot be watched (a
// kernel without process descriptors), until the pipe's last writer closes it.
void keep_until_end(pid_t pid, int from, KeptOutput& kept) {
  int end = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  pollfd watch[2] = {{from, POLLIN, 0}, {end, POLLIN, 0}};
  char chunk[4096];
  while (watch[0].fd >= 0 || end >= 0) {
    int n = poll(watch, end >= 0 ? 2 : 1, -1);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    if (watch[0].revents) {
      ssize_t got = read(from, chunk, sizeof chunk);
      if (got > 0) keep(kept, chunk, static_cast<std::size_t>(got));
      else if (got == 0 || errno != EINTR) watch[0].fd = -1;  // closed: only the child's end is left to wait for
    }
    if (end >= 0 && watch[1].revents) break;
  }
  keep_waiting_bytes(from, kept);
  if (end >= 0) close(end);
  trim(kept);
}

}  // namespace

void catch_ending_signals() {
  caught = true;
  each_ending_signal(install_record);
}

void on_own_fault(void (*restore)()) { g_fault_restore = restore; }

int ending_signal() { return received; }

int run_and_wait(const char* path, char* const argv[], KeptOutput* error_output) {
  ChildSignals signals;
  if (received) {
    errno = EINTR;
    return -1;
  }
  int report[2], error[2] = {-1, -1};
  if (pipe2(report, O_CLOEXEC) != 0) return -1;
  if (error_output && pipe2(error, O_CLOEXEC) != 0) {
    int err = errno;
    close(report[0]);
    close(report[1]);
    errno = err;
    return -1;
  }
  pid_t parent = getpid();
  pid_t pid = fork();
  if (pid == 0) signals.start(parent, path, argv, report[1], error[1]);
  int err = pid < 0 ? errno : 0;
  close(report[1]);
  if (error_output) close(error[1]);
  int code = -1;
  if (pid > 0) {
    running_child = pid;
    signals.release();
    err = start_error(report[0]);
    if (error_output) keep_until_end(pid, error[0], *error_output);
    code = wait_for(pid);
    running_child = 0;
  }
  close(report[0]);
  if (error_output) close(error[0]);
  if (code >= 0 && err == 0) return code;
  errno = err ? err : ECHILD;
  return -1;
}

// The ending signals are held back between the look at ending_signal and
// the wait, so that one coming in between still ends the wait.
bool wait_for_input() {
  sigset_t ending = ending_set(true), before;
  sigprocmask(SIG_BLOCK, &ending, &before);
  pollfd input{STDIN_FILENO, POLLIN, 0};
  while (!received) {
    int n = ppoll(&input, 1, nullptr, &before);
    if (n > 0 || (n < 0 && errno != EINTR)) break;
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
  return !received;
}

void drain_key_tail() {
  char rest[32];
  pollfd input{STDIN_FILENO, POLLIN, 0};
  while (poll(&input, 1, 30) == 1 && (input.revents & POLLIN))
    if (read(STDIN_FILENO, rest, sizeof rest) <= 0) return;
}

}  // namespace host
