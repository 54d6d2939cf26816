#include "bench/shell/pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "bench/shell/proc_stats.h"
#include "platform/host/failure.h"

namespace bench_shell {

namespace {

constexpr int kRecheckMs = 1;  // how often a burst that may be over is checked
constexpr std::size_t kReadChunk = 8192;
// A slow line has no store of bytes: after an idle stretch it still
// delivers no more than 10 ms of its rate at once.
constexpr double kLineBufferSeconds = 0.01;

int remaining_ms(Clock::time_point until) {
  auto left = std::chrono::duration_cast<Millis>(until - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

PtySession::~PtySession() {
  stop();
  if (master_ >= 0) close(master_);
}

bool PtySession::start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                       std::string* error) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  std::vector<char*> args, vars;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const std::string& v : env) vars.push_back(const_cast<char*>(v.c_str()));
  vars.push_back(nullptr);

  started_ = Clock::now();
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) return host::failed(error, "forkpty: " + std::string(std::strerror(errno)));
  if (pid_ == 0) {
    execve(args[0], args.data(), vars.data());
    _exit(127);
  }
  // The size again from this side: some kernels apply forkpty's only late.
  ioctl(master_, TIOCSWINSZ, &size);
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  return true;
}

void PtySession::limit_rate(int bytes_per_second) {
  rate_ = bytes_per_second;
  credit_ = 0;
  credited_ = Clock::now();
}

long PtySession::read_some(int ms, std::string& out) {
  std::size_t most = kReadChunk;
  if (rate_ > 0) {
    // The line is busy with the last bytes until it has room for one more.
    const double cap = rate_ * kLineBufferSeconds < 1 ? 1 : rate_ * kLineBufferSeconds;
    for (;;) {
      const Clock::time_point now = Clock::now();
      credit_ += std::chrono::duration<double>(now - credited_).count() * rate_;
      credited_ = now;
      if (credit_ > cap) credit_ = cap;
      if (credit_ >= 1) break;
      usleep(static_cast<useconds_t>((1 - credit_) * 1e6 / rate_) + 1);
    }
    most = static_cast<std::size_t>(credit_);
  }
  pollfd p{master_, POLLIN, 0};
  int n = poll(&p, 1, ms);
  if (n < 0 && errno == EINTR) return 0;
  if (n <= 0) return 0;
  char buffer[kReadChunk];
  ssize_t got = read(master_, buffer, most < kReadChunk ? most : kReadChunk);
  if (got <= 0) return (got < 0 && errno == EINTR) ? 0 : -1;
  out.append(buffer, static_cast<std::size_t>(got));
  credit_ -= static_cast<double>(got);
  return got;
}

Burst PtySession::read_burst(const std::vector<std::string_view>& markers, Millis quiet, Millis limit) {
  return read_burst(
      [&markers](const std::string& bytes) {
        for (std::string_view m : markers)
          if (bytes.find(m) == std::string::npos) return false;
        return true;
      },
      quiet, limit);
}

Burst PtySession::read_burst(const std::function<bool(const std::string&)>& done, Millis quiet, Millis limit) {
  Burst burst;
  const Clock::time_point begin = Clock::now();
  const Clock::time_point deadline = begin + limit;
  burst.last = begin;
  bool seen = false;  // something was read and done said yes
  while (Clock::now() < deadline) {
    int wait = seen ? kRecheckMs : remaining_ms(deadline);
    if (wait > remaining_ms(deadline)) wait = remaining_ms(deadline);
    long got = read_some(wait, burst.bytes);
    if (got < 0) break;
    if (got > 0) {
      burst.last = Clock::now();
      if (!seen) seen = done(burst.bytes);
      continue;
    }
    // Nothing unread: the burst is over once the program is back in its
    // wait for a key, or (for one that never sleeps) after the quiet gap.
    if (seen && (WaitingForInput(pid_) || Clock::now() - burst.last >= quiet)) {
      burst.complete = true;
      break;
    }
  }
  return burst;
}

std::size_t PtySession::drain(Millis time) {
  std::string dropped;
  const Clock::time_point until = Clock::now() + time;
  while (Clock::now() < until)
    if (read_some(remaining_ms(until), dropped) < 0) break;
  return dropped.size();
}

bool PtySession::send(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(master_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool PtySession::reaped() {
  if (pid_ <= 0) return true;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    pid_ = -1;
    return true;
  }
  return false;
}

bool PtySession::wait_end(Millis limit, std::string* output) {
  const Clock::time_point until = Clock::now() + limit;
  std::string read;
  while (!reaped()) {
    if (Clock::now() >= until) return false;
    if (read_some(20, read) < 0) usleep(5000);
    if (output) *output += read;
    read.clear();
  }
  // What the program wrote just before it ended may still wait unread.
  while (read_some(0, read) > 0) {
    if (output) *output += read;
    read.clear();
  }
  return true;
}

void PtySession::stop() {
  if (reaped()) return;
  kill(pid_, SIGTERM);
  if (wait_end(Millis(500))) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

}  // namespace bench_shell
