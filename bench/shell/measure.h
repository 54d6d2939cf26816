// One measured run of a full-screen program on the pseudo-terminal: its
// first frame, one Down-arrow move, a stretch of idling and its peak memory.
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
  bool application_keys = false;  // the Down arrow went as ESC O B (application cursor keys)
  double idle_cpu_ms = 0;    // user + system time during the idle stretch
  double idle_wakeups = 0;   // sleeps that ended during it, per second
  double idle_bytes = 0;     // bytes sent during it (clock updates)
  double peak_kib = 0;       // VmHWM at the end
};

// Output quiet for quiet_ms ends a burst: the frame, the answer to a key.
Figures Measure(const Subject& subject, double idle_seconds, int quiet_ms);

}  // namespace bench_shell
