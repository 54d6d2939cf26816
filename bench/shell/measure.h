// One measured run of a full-screen program on the pseudo-terminal: its
// first frame, one Down-arrow move and one Up-arrow move back, a stretch of
// idling, its peak memory and what it writes as it ends; or, over a slow
// line, the times of the first frame and of the answer to a key.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bench_shell {

// A program to measure and how to recognise and leave its screen.
struct Subject {
  std::string name;
  std::vector<std::string> argv;             // argv[0] is a path
  std::vector<std::string> env;              // the whole environment
  std::vector<std::string_view> frame_marks; // texts that all appear once the first frame is drawn
  std::string quit_keys;                     // the keys that end it
  // Says whether output holds the on-screen clock; empty for a program without one.
  std::function<bool(const std::string&)> clock_shown;
};

struct Figures {
  bool ok = false;
  std::string problem;       // what went wrong when not ok
  double first_frame_ms = 0; // process start to the last byte of the first frame
  double frame_bytes = 0;    // bytes of the first frame
  double clock_ms = 0;       // process start to the clock drawn (0 without a clock)
  double move_bytes = 0;     // bytes sent for one Down arrow
  double move_ms = 0;        // the Down arrow written to the last byte of its answer
  double up_bytes = 0;       // bytes sent for the Up arrow back
  double leave_bytes = 0;    // bytes sent from the quit keys to the end
  bool application_keys = false;  // the Down arrow went as ESC O B (application cursor keys)
  double idle_cpu_ms = 0;    // user + system time during the idle stretch
  double idle_wakeups = 0;   // sleeps that ended during it, per second
  double idle_bytes = 0;     // bytes sent during it (clock updates)
  double peak_kib = 0;       // VmHWM at the end
};

// Output quiet for quiet_ms ends a burst: the frame, the answer to a key.
Figures Measure(const Subject& subject, double idle_seconds, int quiet_ms);

// The first frame and the Down arrow over a line that carries bytes_per_second
// (960 for 9600 baud): only first_frame_ms, frame_bytes, move_ms and
// move_bytes are measured.
Figures MeasureOverLine(const Subject& subject, int bytes_per_second, int quiet_ms);

}  // namespace bench_shell
