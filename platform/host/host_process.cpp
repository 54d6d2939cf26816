#include "platform/host/host_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace host_process {
namespace {

constexpr int kPassedOn[] = {SIGHUP, SIGTERM};
constexpr int kCaught[] = {SIGHUP, SIGTERM, SIGINT, SIGQUIT};

volatile sig_atomic_t received = 0;
volatile sig_atomic_t running_child = 0;  // the child run_and_wait waits for, 0 when none
bool caught = false;

void record(int sig) {
  received = sig;
  if (running_child > 0 && (sig == SIGHUP || sig == SIGTERM)) kill(static_cast<pid_t>(running_child), sig);
}

// Installs record for sig unless the signal is ignored; before gets what was there.
void install_record(int sig, struct sigaction& before) {
  sigaction(sig, nullptr, &before);
  if (before.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = record;
  sigemptyset(&action.sa_mask);
  sigaction(sig, &action, nullptr);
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

// The child's side: the parent's dispositions and mask back, then the
// program; when that fails, its errno goes through report.
[[noreturn]] void start(const char* path, char* const argv[], const struct sigaction (&keys)[2], const sigset_t& mask, int report) {
  sigaction(SIGINT, &keys[0], nullptr);
  sigaction(SIGQUIT, &keys[1], nullptr);
  sigprocmask(SIG_SETMASK, &mask, nullptr);
  execv(path, argv);
  int err = errno;
  ssize_t ignored = write(report, &err, sizeof err);
  (void)ignored;
  _exit(127);
}

}  // namespace

void catch_ending_signals() {
  caught = true;
  for (int sig : kCaught) {
    struct sigaction before {};
    install_record(sig, before);
  }
}

int ending_signal() { return received; }

int run_and_wait(const char* path, char* const argv[]) {
  sigset_t ending, mask;
  sigemptyset(&ending);
  for (int sig : kPassedOn) sigaddset(&ending, sig);
  sigprocmask(SIG_BLOCK, &ending, &mask);
  if (received) {
    sigprocmask(SIG_SETMASK, &mask, nullptr);
    errno = EINTR;
    return -1;
  }

  struct sigaction passing[2] {};
  if (!caught)
    for (int i = 0; i < 2; ++i) install_record(kPassedOn[i], passing[i]);
  struct sigaction ignore {}, keys[2] {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGINT, &ignore, &keys[0]);
  sigaction(SIGQUIT, &ignore, &keys[1]);

  // The child writes exec's errno into the pipe; a successful exec closes it empty.
  int report[2] = {-1, -1};
  int code = -1, start_error = 0;
  if (pipe2(report, O_CLOEXEC) != 0) {
    start_error = errno;
  } else {
    pid_t pid = fork();
    if (pid == 0) start(path, argv, keys, mask, report[1]);
    if (pid < 0) start_error = errno;
    close(report[1]);
    if (pid > 0) {
      running_child = pid;
      sigprocmask(SIG_SETMASK, &mask, nullptr);  // a signal held back meanwhile reaches the child now
      ssize_t got;
      while ((got = read(report[0], &start_error, sizeof start_error)) < 0 && errno == EINTR) {
      }
      if (got <= 0) start_error = 0;
      code = wait_for(pid);
      running_child = 0;
      if (start_error) code = -1;
    }
    close(report[0]);
  }
  sigprocmask(SIG_SETMASK, &mask, nullptr);
  sigaction(SIGINT, &keys[0], nullptr);
  sigaction(SIGQUIT, &keys[1], nullptr);
  if (!caught) {
    for (int i = 0; i < 2; ++i) sigaction(kPassedOn[i], &passing[i], nullptr);
    if (received) raise(received);
  }
  if (code < 0) errno = start_error ? start_error : ECHILD;
  return code;
}

// The ending signals are held back between the look at ending_signal and
// the wait, so that one coming in between still ends the wait.
bool wait_for_input() {
  sigset_t ending, before;
  sigemptyset(&ending);
  for (int sig : kCaught) sigaddset(&ending, sig);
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

}  // namespace host_process
