// One program on a pseudo-terminal of 80 x 25: started with forkpty, its
// output read in bursts that end when it falls quiet, keys written to it,
// and its end awaited (or forced) so that no process outlives the session.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bench_shell {

using Clock = std::chrono::steady_clock;
using Millis = std::chrono::milliseconds;

// What the program wrote from one moment until it fell quiet.
struct Burst {
  std::string bytes;         // everything read
  Clock::time_point last;    // when the last byte arrived (the start of the read when none did)
  bool complete = false;     // every marker was seen and the program then fell quiet
};

class PtySession {
 public:
  PtySession() = default;
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;
  ~PtySession();  // ends the program when it still runs

  // Starts argv[0] (a path) with the environment env on a new terminal of
  // 80 x 25; false, with the reason in *error (which may be nullptr), when
  // the terminal or the fork fails.
  [[nodiscard]] bool start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                           std::string* error);
  pid_t pid() const { return pid_; }
  Clock::time_point started() const { return started_; }

  // Reads until something has arrived, every marker has appeared in what was
  // read, and then the program is back in its wait for input with nothing
  // left unread (or, failing that, nothing more arrived for quiet); or until
  // limit has passed (incomplete then).
  Burst read_burst(const std::vector<std::string_view>& markers, Millis quiet, Millis limit);
  // The same with a test of what was read in place of the markers.
  Burst read_burst(const std::function<bool(const std::string&)>& done, Millis quiet, Millis limit);
  // Reads and drops whatever arrives during the time given.
  std::size_t drain(Millis time);
  bool send(std::string_view bytes);
  // From now on reads take at most bytes_per_second, as a serial line of
  // that speed delivers them (960 for 9600 baud); 0 reads without limit.
  void limit_rate(int bytes_per_second);
  // Waits up to limit for the program to end, reading its output meanwhile
  // (kept in *output when given); true when it ended.
  bool wait_end(Millis limit, std::string* output = nullptr);
  void stop();    // SIGTERM, then SIGKILL after a short grace; reaps the program

 private:
  bool reaped();  // true once the program has ended and been reaped
  // Reads what is waiting within ms milliseconds into out, no more than the
  // line's rate allows; the number of bytes read, 0 on a timeout, -1 once
  // the terminal has closed.
  long read_some(int ms, std::string& out);
  int master_ = -1;
  pid_t pid_ = -1;
  Clock::time_point started_;
  int rate_ = 0;               // bytes a second; 0 without limit
  double credit_ = 0;          // bytes the line may deliver now
  Clock::time_point credited_; // when credit_ was last brought up to date
};

}  // namespace bench_shell
