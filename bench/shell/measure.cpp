#include "bench/shell/measure.h"

#include <chrono>

#include "bench/shell/proc_stats.h"
#include "bench/shell/pty_session.h"

namespace bench_shell {

namespace {

constexpr Millis kFrameLimit(10000);  // a first frame later than this is a failure
constexpr Millis kMoveLimit(3000);
constexpr Millis kEndLimit(3000);
// Over a slow line a frame takes seconds: these limits allow 9600 baud.
constexpr Millis kSlowFrameLimit(30000);
constexpr Millis kSlowMoveLimit(10000);

// A cursor key as a terminal sends it: ESC O and the letter once the program
// has switched the cursor keys to application mode ("\x1b[?1h"), else ESC [.
std::string CursorKey(const std::string& output_so_far, char letter) {
  const std::size_t on = output_so_far.rfind("\x1b[?1h");
  const std::size_t off = output_so_far.rfind("\x1b[?1l");
  const bool application = on != std::string::npos && (off == std::string::npos || off < on);
  return std::string(application ? "\x1bO" : "\x1b[") + letter;
}

double MillisBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

Figures Failed(const std::string& problem) {
  Figures f;
  f.problem = problem;
  return f;
}

// The first frame (with the clock, for a program that shows one) into f;
// false with f.problem set when it does not come within limit.
bool ReadFirstFrame(PtySession& session, const Subject& subject, Millis quiet, Millis limit, Figures& f,
                    std::string& output) {
  Burst frame = session.read_burst(subject.frame_marks, quiet, limit);
  if (!frame.complete) {
    f.problem = "no complete first frame in time";
    return false;
  }
  f.first_frame_ms = MillisBetween(session.started(), frame.last);
  f.frame_bytes = static_cast<double>(frame.bytes.size());
  output = frame.bytes;
  if (subject.clock_shown) {
    Clock::time_point shown = frame.last;
    if (!subject.clock_shown(frame.bytes)) {
      Burst clock = session.read_burst(subject.clock_shown, quiet, kMoveLimit);
      if (!clock.complete) {
        f.problem = "no clock within 3 s of the first frame";
        return false;
      }
      shown = clock.last;
      output += clock.bytes;
    }
    f.clock_ms = MillisBetween(session.started(), shown);
  }
  return true;
}

// Sends a key and reads its answer: its bytes, and the time from the key
// written to the last byte read; a negative byte count when none came.
double KeyAnswer(PtySession& session, std::string_view key, Millis quiet, Millis limit, double& ms) {
  const Clock::time_point sent = Clock::now();
  if (!session.send(key)) return -1;
  Burst answer = session.read_burst(std::vector<std::string_view>{}, quiet, limit);
  if (!answer.complete) return -1;
  ms = MillisBetween(sent, answer.last);
  return static_cast<double>(answer.bytes.size());
}

}  // namespace

Figures Measure(const Subject& subject, double idle_seconds, int quiet_ms) {
  const Millis quiet(quiet_ms);
  PtySession session;
  std::string error;
  if (!session.start(subject.argv, subject.env, &error)) return Failed(error);

  Figures f;
  std::string output;
  if (!ReadFirstFrame(session, subject, quiet, kFrameLimit, f, output)) return f;

  const std::string down = CursorKey(output, 'B');
  f.application_keys = down[1] == 'O';
  f.move_bytes = KeyAnswer(session, down, quiet, kMoveLimit, f.move_ms);
  if (f.move_bytes < 0) return Failed("no answer to the Down arrow within 3 s");
  double up_ms = 0;
  f.up_bytes = KeyAnswer(session, CursorKey(output, 'A'), quiet, kMoveLimit, up_ms);
  if (f.up_bytes < 0) return Failed("no answer to the Up arrow within 3 s");

  const ProcStats before = ReadProcStats(session.pid());
  const Clock::time_point idle_start = Clock::now();
  f.idle_bytes = static_cast<double>(session.drain(Millis(static_cast<long>(idle_seconds * 1000))));
  const ProcStats after = ReadProcStats(session.pid());
  const double idle_s = MillisBetween(idle_start, Clock::now()) / 1000.0;
  if (before.cpu_ms < 0 || after.cpu_ms < 0 || after.peak_kib < 0) return Failed("cannot read /proc for the program");
  f.idle_cpu_ms = after.cpu_ms - before.cpu_ms;
  f.idle_wakeups = static_cast<double>(after.wakeups - before.wakeups) / idle_s;
  f.peak_kib = static_cast<double>(after.peak_kib);

  std::string leaving;
  session.send(subject.quit_keys);
  if (!session.wait_end(kEndLimit, &leaving)) return Failed("did not end on its quit keys within 3 s");
  f.leave_bytes = static_cast<double>(leaving.size());
  f.ok = true;
  return f;
}

Figures MeasureOverLine(const Subject& subject, int bytes_per_second, int quiet_ms) {
  const Millis quiet(quiet_ms);
  PtySession session;
  std::string error;
  if (!session.start(subject.argv, subject.env, &error)) return Failed(error);
  session.limit_rate(bytes_per_second);

  Figures f;
  std::string output;
  if (!ReadFirstFrame(session, subject, quiet, kSlowFrameLimit, f, output)) return f;
  const std::string down = CursorKey(output, 'B');
  f.application_keys = down[1] == 'O';
  f.move_bytes = KeyAnswer(session, down, quiet, kSlowMoveLimit, f.move_ms);
  if (f.move_bytes < 0) return Failed("no answer to the Down arrow over the slow line");
  session.limit_rate(0);
  session.send(subject.quit_keys);
  if (!session.wait_end(kEndLimit)) return Failed("did not end on its quit keys within 3 s");
  f.ok = true;
  return f;
}

}  // namespace bench_shell
