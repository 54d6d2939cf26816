/*
 * Runs one program through a fixed sequence on a pseudo-terminal: first frame, clock if it has
 * one, one Down arrow, idling, quit keys. Each step needs the one before it to have settled, and
 * the first that fails ends the run with its problem text. The session is a local, so its
 * destructor ends the program on those early returns too.
 */
#include "bench/shell/measure.h"

#include <chrono>

#include "bench/shell/proc_stats.h"
#include "bench/shell/pty_session.h"

namespace bench_shell {

namespace {

constexpr Millis kFrameLimit(10000);  // a first frame later than this is a failure
constexpr Millis kMoveLimit(3000);
// The Down arrow as a terminal sends it: "\x1bOB" once the program has
// switched the cursor keys to application mode ("\x1b[?1h"), else "\x1b[B".
std::string_view DownArrow(const std::string& output_so_far) {
  // The last switch sent decides: on at offset 10 and off at 40 means normal mode, while on
  // without a later off means application mode.
  const std::size_t on = output_so_far.rfind("\x1b[?1h");
  const std::size_t off = output_so_far.rfind("\x1b[?1l");
  const bool application = on != std::string::npos && (off == std::string::npos || off < on);
  return application ? "\x1bOB" : "\x1b[B";
}

double MillisBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

Figures Failed(const std::string& problem) {
  Figures f;
  f.problem = problem;
  return f;
}

}  // namespace

Figures Measure(const Subject& subject, double idle_seconds, int quiet_ms) {
  const Millis quiet(quiet_ms);
  PtySession session;
  std::string error;
  if (!session.start(subject.argv, subject.env, error)) return Failed(error);

  Figures f;
  Burst frame = session.read_burst(subject.frame_marks, quiet, kFrameLimit);
  if (!frame.complete) return Failed("no complete first frame within 10 s");
  // Timed to the last byte, not to the return of read_burst, so the wait that proves the frame
  // complete is not counted.
  f.first_frame_ms = MillisBetween(session.started(), frame.last);
  f.frame_bytes = static_cast<double>(frame.bytes.size());
  if (subject.clock_shown) {
    Clock::time_point shown = frame.last;
    // The clock may already be in the frame's burst; otherwise a second burst waits for it, and
    // its bytes join the frame's so that DownArrow sees every mode switch.
    if (!subject.clock_shown(frame.bytes)) {
      Burst clock = session.read_burst(subject.clock_shown, quiet, kMoveLimit);
      if (!clock.complete) return Failed("no clock within 3 s of the first frame");
      shown = clock.last;
      frame.bytes += clock.bytes;
    }
    f.clock_ms = MillisBetween(session.started(), shown);
  }

  const std::string_view down = DownArrow(frame.bytes);
  f.application_keys = down[1] == 'O';
  if (!session.send(down)) return Failed("cannot write the Down arrow");
  // With no markers, the first bytes to arrive satisfy the test, so any answer counts but silence
  // does not.
  Burst move = session.read_burst(std::vector<std::string_view>{}, quiet, kMoveLimit);
  if (!move.complete) return Failed("no answer to the Down arrow within 3 s");
  f.move_bytes = static_cast<double>(move.bytes.size());

  const ProcStats before = ReadProcStats(session.pid());
  const Clock::time_point idle_start = Clock::now();
  // Draining keeps the terminal from filling up, which would block the program and distort its
  // idle figures.
  f.idle_bytes = static_cast<double>(session.drain(Millis(static_cast<long>(idle_seconds * 1000))));
  const ProcStats after = ReadProcStats(session.pid());
  const double idle_s = MillisBetween(idle_start, Clock::now()) / 1000.0;
  if (before.cpu_ms < 0 || after.cpu_ms < 0 || after.peak_kib < 0) return Failed("cannot read /proc for the program");
  f.idle_cpu_ms = after.cpu_ms - before.cpu_ms;
  // Divided by the time that really passed, as drain stops early if the terminal closes: 20
  // wakeups in 2 s give 10.
  f.idle_wakeups = static_cast<double>(after.wakeups - before.wakeups) / idle_s;
  f.peak_kib = static_cast<double>(after.peak_kib);

  session.send(subject.quit_keys);
  if (!session.wait_end(Millis(3000))) return Failed("did not end on its quit keys within 3 s");
  f.ok = true;
  return f;
}

}  // namespace bench_shell
