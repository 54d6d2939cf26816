// bench_shell: the menu shell on a pseudo-terminal beside a comparison menu
// program (dialog) showing the same 26 entries, run in alternation for a
// few rounds; prints the median figures of each and the goals they meet.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "bench/shell/full_menu.h"
#include "bench/shell/installation.h"
#include "tavlo_version.h"
#include "bench/shell/measure.h"

namespace {

using bench_shell::Figures;
using bench_shell::Subject;

// The defaults hold for every option the command line leaves out; the shell's path is fixed when
// the bench is built. ParseOptions() checks the numbers, and main() checks that both paths can be
// executed.
struct Options {
  int rounds = 5;
  double idle_seconds = 10;
  int quiet_ms = 50;
  std::string tavpick = TAVPICK_PATH;
  std::string dialog = "/usr/bin/dialog";
};

constexpr const char* kUsage =
    "Usage: bench_shell [--rounds N] [--idle SECONDS] [--quiet MS] [--tavpick PATH] [--dialog PATH]\n"
    "       bench_shell --help | --version\n"
    "\n"
    "Runs TAVPICK.EXE and dialog, each showing a menu of 26 entries, on a\n"
    "pseudo-terminal of 80 x 25 in alternation (default 5 rounds, 10 s idle\n"
    "each) and prints the median time to the first frame, the bytes of the\n"
    "first frame and of one Down-arrow move, CPU and wake-ups while idle, and\n"
    "peak memory, with the shell's goals. The first frame and the answer to a\n"
    "key end when the program is back in its wait for input with its output\n"
    "all read, or when its output pauses for --quiet milliseconds (default 50).\n";

// Parses the command line; exits on --help, --version and wrong usage.
Options ParseOptions(int argc, char** argv) {
  // Later options overwrite earlier ones, so a repeated option keeps its last value. The ranges
  // are checked after the loop, on the final values.
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // An option that needs a value but stands last matches none of the branches that take one. It
    // falls through to the final else and is reported as incomplete, so argv[++i] cannot step past
    // the last argument.
    const bool has_value = i + 1 < argc;
    if (arg == "--help") {
      std::fputs(kUsage, stdout);
      std::exit(0);
    } else if (arg == "--version") {
      std::puts("bench_shell " TAVLO_VERSION);
      std::exit(0);
    } else if (arg == "--rounds" && has_value) {
      // atoi gives 0 for text that is no number, and the range check below refuses that: "--rounds
      // abc" ends with exit code 2. Trailing text is ignored, so "5x" counts as 5.
      o.rounds = std::atoi(argv[++i]);
    } else if (arg == "--idle" && has_value) {
      o.idle_seconds = std::atof(argv[++i]);
    } else if (arg == "--quiet" && has_value) {
      o.quiet_ms = std::atoi(argv[++i]);
    } else if (arg == "--tavpick" && has_value) {
      o.tavpick = argv[++i];
    } else if (arg == "--dialog" && has_value) {
      o.dialog = argv[++i];
    } else {
      std::fprintf(stderr, "bench_shell: unknown or incomplete option %s\n%s", arg.c_str(), kUsage);
      std::exit(2);
    }
  }
  // At least one round keeps the lists given to Median() from being empty, and a positive idle
  // time keeps the division in Report() defined.
  if (o.rounds < 1 || o.idle_seconds < 1 || o.quiet_ms < 5) {
    std::fputs("bench_shell: --rounds must be at least 1 and --idle at least 1 second, --quiet at least 5 ms\n", stderr);
    std::exit(2);
  }
  return o;
}

// The terminal both programs run on, and the host settings they may need.
std::vector<std::string> BaseEnvironment() {
  std::vector<std::string> env = {"TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
  // A variable that is not set here is left out rather than passed on empty.
  for (const char* name : {"PATH", "HOME", "TZ", "TAVKEY"})
    if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
  return env;
}

// Pads with spaces on the right, but also cuts text longer than width: "Building 4" gains 40
// spaces at width 50, while a 60-character text would lose its last 10.
std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// The view shrinks without touching the caller's text, and the copy is made at the end, so the
// result does not depend on the storage behind the view. Text of spaces alone gives an empty
// string.
std::string Trimmed(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

// The shell as the launcher starts it: both header lines padded to 50.
Subject Shell(const Options& o, const bench_shell::Installation& install) {
  Subject s;
  s.name = "TAVPICK";
  s.argv = {o.tavpick, "/" + Padded("Sales Department", 50), "/" + Padded("Building 4", 50)};
  s.env = BaseEnvironment();
  s.env.push_back("MENUFILE=" + install.menu_dir());
  s.env.push_back("MENUTEMP=" + install.temp_dir());
  // The version is joined in at compile time, so a program named with --tavpick has to show the
  // same version as this bench for the second mark to match.
  s.frame_marks = {"Exit Now", "Version " TAVLO_VERSION};
  // The hex escape ends before the x because x is no hex digit; a letter from a to f in its place
  // would be read as part of the escape.
  s.quit_keys = "\x1bx";  // Alt-X
  // One digit before the colon is enough to match both "9:05am" and the end of "12:30pm". The
  // pattern is static, so it is compiled once however often the output is tested.
  s.clock_shown = [](const std::string& output) {
    static const std::regex clock("[0-9]:[0-9][0-9][ap]m");
    return std::regex_search(output, clock);
  };
  return s;
}

// The comparison program: a menu of the same 26 entries on the whole screen.
Subject Dialog(const Options& o) {
  Subject s;
  s.name = "dialog";
  // dialog takes the text, height, width and list height in this order, then a tag and a text for
  // each entry, which the loop below appends.
  s.argv = {o.dialog, "--menu", "Main Menu", "25", "80", "26"};
  const shell::MenuTable menu = bench_shell::FullMenu();
  for (int slot = 0; slot < shell::kSlots; ++slot) {
    // The slot number becomes the entry's tag: slot 0 is "A", slot 25 is "Z".
    s.argv.push_back(std::string(1, static_cast<char>('A' + slot)));
    s.argv.push_back(Trimmed(menu.items[slot].text.view()));
  }
  s.env = BaseEnvironment();
  s.frame_marks = {"Main Menu", "Cancel"};
  s.quit_keys = "\r";  // OK on the highlighted entry
  return s;
}

// Takes a copy because sorting reorders it. An even count averages the middle two: 10, 1, 3, 2
// sorts to 1, 2, 3, 10 and gives 2.5. The list must not be empty.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The median of one figure over the rounds.
template <typename Pick>
double MedianOf(const std::vector<Figures>& runs, Pick pick) {
  std::vector<double> values;
  for (const Figures& f : runs) values.push_back(pick(f));
  return Median(values);
}

// Each figure's median is taken on its own, so the values in one summary may come from different
// rounds.
struct Summary {
  double first_frame_ms, clock_ms, frame_bytes, move_bytes, idle_cpu_ms, idle_wakeups, idle_bytes, peak_kib;
};

// The values fill Summary by position. Keep them in the order of its fields: they are all doubles,
// so a swapped pair would still compile and land under the wrong heading.
Summary Summarise(const std::vector<Figures>& runs) {
  return {MedianOf(runs, [](const Figures& f) { return f.first_frame_ms; }),
          MedianOf(runs, [](const Figures& f) { return f.clock_ms; }),
          MedianOf(runs, [](const Figures& f) { return f.frame_bytes; }),
          MedianOf(runs, [](const Figures& f) { return f.move_bytes; }),
          MedianOf(runs, [](const Figures& f) { return f.idle_cpu_ms; }),
          MedianOf(runs, [](const Figures& f) { return f.idle_wakeups; }),
          MedianOf(runs, [](const Figures& f) { return f.idle_bytes; }),
          MedianOf(runs, [](const Figures& f) { return f.peak_kib; })};
}

const char* Verdict(bool met) { return met ? "met" : "MISSED"; }

// t holds TAVPICK's medians and d dialog's; a ratio below 1 means TAVPICK used less.
void Report(const Options& o, const Summary& t, const Summary& d) {
  // The clock is redrawn every 9 timer ticks of 1/18.2 s: about 2 wake-ups a second.
  constexpr double kClockWakeups = 18.2 / 9;
  // Allows a tenth above the clock's own rate: 18.2 / 9 is about 2.02, so the limit is about 2.22
  // and prints as 2.2.
  constexpr double kWakeupSlack = 1.1;
  // A fraction of one core: 5 ms over 10 s is 0.0005, printed as 0.050%. The goal of 0.001
  // therefore allows less than 10 ms in 10 s.
  const double idle_cpu_share = t.idle_cpu_ms / (o.idle_seconds * 1000);
  std::printf("\nMedians of %d rounds (idle stretch %.0f s each)\n\n", o.rounds, o.idle_seconds);
  std::printf("%-34s %12s %12s %8s\n", "figure", "TAVPICK", "dialog", "ratio");
  // Both values are formatted into text first, so figures with different numbers of decimals still
  // line up in the same columns. When dialog's value is 0 the ratio prints as 0.00 instead of
  // dividing by it.
  auto row = [](const char* name, double a, double b, const char* format) {
    char left[32], right[32];
    std::snprintf(left, sizeof left, format, a);
    std::snprintf(right, sizeof right, format, b);
    std::printf("%-34s %12s %12s %8.2f\n", name, left, right, b > 0 ? a / b : 0.0);
  };
  row("first frame, ms", t.first_frame_ms, d.first_frame_ms, "%.1f");
  row("clock drawn too, ms", t.clock_ms, d.clock_ms, "%.1f");
  row("first frame, bytes", t.frame_bytes, d.frame_bytes, "%.0f");
  row("Down arrow, bytes", t.move_bytes, d.move_bytes, "%.0f");
  row("idle CPU, ms", t.idle_cpu_ms, d.idle_cpu_ms, "%.0f");
  row("idle wake-ups per second", t.idle_wakeups, d.idle_wakeups, "%.2f");
  row("idle output, bytes", t.idle_bytes, d.idle_bytes, "%.0f");
  row("peak memory (VmHWM), KiB", t.peak_kib, d.peak_kib, "%.0f");

  const double frame_ratio = t.first_frame_ms / d.first_frame_ms;
  const double memory_ratio = t.peak_kib / d.peak_kib;
  std::printf("\nGoals of TAVPICK\n");
  // The verdicts use the unrounded values, so a ratio of 0.604 prints as 0.60 and still counts as
  // missed.
  std::printf("  first frame <= 0.6 x dialog's time:  %.2f x          %s\n", frame_ratio, Verdict(frame_ratio <= 0.6));
  std::printf("  Down arrow <= 225 bytes:             %.0f bytes       %s\n", t.move_bytes, Verdict(t.move_bytes <= 225));
  std::printf("  idle wake-ups <= the clock's, %.1f/s:   %.2f/s         %s\n", kClockWakeups * kWakeupSlack,
              t.idle_wakeups, Verdict(t.idle_wakeups <= kClockWakeups * kWakeupSlack));
  std::printf("  idle CPU < 0.1%%:                     %.3f%%         %s\n", idle_cpu_share * 100,
              Verdict(idle_cpu_share < 0.001));
  std::printf("  peak memory <= dialog's:             %.2f x          %s\n", memory_ratio, Verdict(memory_ratio <= 1.0));
}

}  // namespace

// Exit code 0 means that all rounds were measured, even if goals were missed; 1 is a failed set-up
// or measurement, and 2 comes from ParseOptions() for wrong usage.
int main(int argc, char** argv) {
  const Options o = ParseOptions(argc, argv);
  // access() does not search PATH, so a bare name such as "dialog" is looked for in the current
  // folder.
  for (const std::string& path : {o.tavpick, o.dialog}) {
    if (access(path.c_str(), X_OK) != 0) {
      std::fprintf(stderr, "bench_shell: %s is not an executable program\n", path.c_str());
      return 1;
    }
  }
  bench_shell::Installation install;
  std::string error;
  // Must come before Shell(), which copies the menu and temporary folders' paths into the
  // subject's environment.
  if (!install.create(error)) {
    std::fprintf(stderr, "bench_shell: %s\n", error.c_str());
    return 1;
  }
  const Subject shell = Shell(o, install);
  const Subject dialog = Dialog(o);
  std::vector<Figures> shell_runs, dialog_runs;
  for (int round = 1; round <= o.rounds; ++round) {
    // Both programs run in each round, so a slow change in the host's load falls on both rather
    // than on one. The loop uses addresses because the push_back below picks the list by comparing
    // them.
    for (const Subject* s : {&shell, &dialog}) {
      Figures f = bench_shell::Measure(*s, o.idle_seconds, o.quiet_ms);
      // One failed run ends the bench without a report; the lines of the earlier runs have already
      // been printed.
      if (!f.ok) {
        std::fprintf(stderr, "bench_shell: %s, round %d: %s\n", s->name.c_str(), round, f.problem.c_str());
        return 1;
      }
      std::printf("round %d %-8s first frame %6.1f ms (clock %6.1f) %5.0f bytes, Down (%s) %5.0f bytes, idle %3.0f ms CPU %5.2f wake-ups/s, peak %6.0f KiB\n",
                  round, s->name.c_str(), f.first_frame_ms, f.clock_ms, f.frame_bytes,
                  f.application_keys ? "ESC O B" : "ESC [ B", f.move_bytes, f.idle_cpu_ms,
                  f.idle_wakeups, f.peak_kib);
      // Output to a pipe or file is buffered in large blocks; without the flush, progress would
      // stay unseen through the long idle stretches.
      std::fflush(stdout);
      (s == &shell ? shell_runs : dialog_runs).push_back(f);
    }
  }
  // Both lists hold one entry per round here, since a failure returns earlier, so the two sets of
  // medians rest on equally many runs.
  Report(o, Summarise(shell_runs), Summarise(dialog_runs));
  return 0;
}
