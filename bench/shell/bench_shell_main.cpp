// bench_shell: the menu shell on a pseudo-terminal beside a comparison menu
// program (dialog) showing the same 26 entries, run in alternation for a
// few rounds, each also over a simulated slow line; prints the median
// figures of each and the goals they meet. An earlier build of the shell
// can run in the same rounds, for its figures beside today's.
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

// The defaults here apply to an option not given on the command line. ParseOptions checks only the
// numeric fields; main checks the paths.
struct Options {
  int rounds = 5;
  double idle_seconds = 10;
  int quiet_ms = 50;
  std::string tavpick = TAVPICK_PATH;
  std::string dialog = "/usr/bin/dialog";
  std::string earlier;  // an earlier build of the shell to compare with; empty for none
  int baud = 9600;      // the slow line; 0 for none
};

// Goes to stdout for --help and to stderr after a wrong option. The defaults in the text are
// written by hand, so a change to one in Options must be made here too.
constexpr const char* kUsage =
    "Usage: bench_shell [--rounds N] [--idle SECONDS] [--quiet MS] [--baud N] [--tavpick PATH]\n"
    "                   [--dialog PATH] [--earlier PATH]\n"
    "       bench_shell --help | --version\n"
    "\n"
    "Runs TAVPICK.EXE and dialog, each showing a menu of 26 entries, on a\n"
    "pseudo-terminal of 80 x 25 in alternation (default 5 rounds, 10 s idle\n"
    "each) and prints the median time to the first frame, the bytes of the\n"
    "first frame, of one Down-arrow move, of the Up arrow back and of leaving,\n"
    "the time from the Down arrow to the last byte of its answer, CPU and\n"
    "wake-ups while idle, and peak memory, with the shell's goals. Each round\n"
    "also runs each program over a simulated serial line of --baud (default\n"
    "9600, read at a tenth as many bytes a second; 0 for none) for the time to\n"
    "the first frame and from the Down arrow to its last byte. --earlier runs\n"
    "an earlier build of TAVPICK.EXE in the same rounds. The first frame and\n"
    "the answer to a key end when the program is back in its wait for input\n"
    "with its output all read, or when its output pauses for --quiet\n"
    "milliseconds (default 50).\n";

// Parses the command line; exits on --help, --version and wrong usage.
Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // False for the last argument, so an option there without its value falls through to the final
    // else and is reported as incomplete. Otherwise the next argument is taken as the value
    // whatever it looks like: in "--rounds --idle" the text "--idle" becomes the number 0, which
    // the range check below refuses.
    const bool has_value = i + 1 < argc;
    if (arg == "--help") {
      std::fputs(kUsage, stdout);
      std::exit(0);
    } else if (arg == "--version") {
      std::puts("bench_shell " TAVLO_VERSION);
      std::exit(0);
    } else if (arg == "--rounds" && has_value) {
      o.rounds = std::atoi(argv[++i]);
    } else if (arg == "--idle" && has_value) {
      o.idle_seconds = std::atof(argv[++i]);
    } else if (arg == "--quiet" && has_value) {
      o.quiet_ms = std::atoi(argv[++i]);
    } else if (arg == "--tavpick" && has_value) {
      o.tavpick = argv[++i];
    } else if (arg == "--dialog" && has_value) {
      o.dialog = argv[++i];
    } else if (arg == "--earlier" && has_value) {
      o.earlier = argv[++i];
    } else if (arg == "--baud" && has_value) {
      o.baud = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "bench_shell: unknown or incomplete option %s\n%s", arg.c_str(), kUsage);
      std::exit(2);
    }
  }
  // atoi and atof give 0 for text that is no number, so such a value for rounds, idle or quiet is
  // refused here too. The lower limit on idle also keeps the division by the idle time in Report
  // away from zero.
  if (o.rounds < 1 || o.idle_seconds < 1 || o.quiet_ms < 5 || o.baud < 0 || (o.baud > 0 && o.baud < 300)) {
    std::fputs("bench_shell: --rounds must be at least 1 and --idle at least 1 second, --quiet at least 5 ms,\n"
               "--baud 0 or at least 300\n", stderr);
    // Wrong usage ends with status 2, while a failed set-up or measurement in main ends with 1.
    std::exit(2);
  }
  return o;
}

// The terminal both programs run on, and the host settings they may need.
std::vector<std::string> BaseEnvironment() {
  std::vector<std::string> env = {"TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
  // A variable that is unset here is left out, not passed on as an empty value.
  for (const char* name : {"PATH", "HOME", "TZ", "TAVKEY"})
    if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
  return env;
}

std::string Padded(std::string text, std::size_t width) {
  // Fills with blanks or cuts, so the result has exactly this width: "Building 4" gets 40 blanks
  // to reach 50, and a longer text would lose its end.
  text.resize(width, ' ');
  return text;
}

std::string Trimmed(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // The copy gives the caller a string of its own, independent of the viewed text. A text of
  // nothing but blanks comes out empty.
  return std::string(text);
}

// The shell as the launcher starts it: both header lines padded to 50.
Subject Shell(const std::string& name, const std::string& path, const bench_shell::Installation& install) {
  Subject s;
  s.name = name;
  // The first element is the program's own path; each header argument is a slash and 50
  // characters, 51 in all.
  s.argv = {path, "/" + Padded("Sales Department", 50), "/" + Padded("Building 4", 50)};
  s.env = BaseEnvironment();
  s.env.push_back("MENUFILE=" + install.menu_dir());
  s.env.push_back("MENUTEMP=" + install.temp_dir());
  s.frame_marks = {"Exit Now", "Version " TAVLO_VERSION};
  // Escape followed by the letter is how a terminal sends Alt with a key. The hex escape ends at
  // 1b only because x is no hex digit; a letter from a to f in its place would be read as part of
  // the number.
  s.quit_keys = "\x1bx";  // Alt-X
  // The search may match anywhere in the output, so one digit before the colon is enough for
  // two-digit hours as well: "12:05pm" matches from its "2". The expression is static so that it
  // is compiled once, not at each call.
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
  // After the text come dialog's height, width and list height, then the entries as pairs of tag
  // and text, which the loop adds: slot 0 gets the tag A, slot 25 the tag Z.
  s.argv = {o.dialog, "--menu", "Main Menu", "25", "80", "26"};
  const menu::MenuTable menu = bench_shell::FullMenu();
  for (int slot = 0; slot < menu::kSlots; ++slot) {
    s.argv.push_back(std::string(1, static_cast<char>('A' + slot)));
    s.argv.push_back(Trimmed(menu.items[slot].text.view()));
  }
  s.env = BaseEnvironment();
  s.frame_marks = {"Main Menu", "Cancel"};
  s.quit_keys = "\r";  // OK on the highlighted entry
  return s;
}

// Takes a copy because it sorts. There must be at least one value, since an empty vector would be
// indexed out of range. Of 3, 1, 2 it gives 2; of 4, 1, 3, 2 it gives the mean of the middle two,
// 2.5.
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

// Summarise fills this by position and every field is a double, so a field moved or inserted here
// without the same change there still compiles and puts figures under the wrong names. Each figure
// is a median of its own, so one Summary can mix values from different rounds.
struct Summary {
  double first_frame_ms, clock_ms, frame_bytes, move_bytes, move_ms, up_bytes, leave_bytes, idle_cpu_ms, idle_wakeups,
      idle_bytes, peak_kib, slow_frame_ms, slow_move_ms;
};

// The runs of one program: on the plain terminal and over the slow line.
struct Runs {
  // Not owned: it points into the vector of subjects in main, which has to outlive the runs and
  // must not grow once they are made.
  const Subject* subject;
  std::vector<Figures> plain, slow;
};

Summary Summarise(const Runs& r) {
  auto plain = [&r](double Figures::*field) { return MedianOf(r.plain, [field](const Figures& f) { return f.*field; }); };
  auto slow = [&r](double Figures::*field) {
    // With --baud 0 there are no slow runs, and Median cannot take an empty list, so the figure
    // becomes 0.
    return r.slow.empty() ? 0.0 : MedianOf(r.slow, [field](const Figures& f) { return f.*field; });
  };
  return {plain(&Figures::first_frame_ms), plain(&Figures::clock_ms),    plain(&Figures::frame_bytes),
          plain(&Figures::move_bytes),     plain(&Figures::move_ms),     plain(&Figures::up_bytes),
          plain(&Figures::leave_bytes),    plain(&Figures::idle_cpu_ms), plain(&Figures::idle_wakeups),
          plain(&Figures::idle_bytes),     plain(&Figures::peak_kib),    slow(&Figures::first_frame_ms),
          slow(&Figures::move_ms)};
}

const char* Verdict(bool met) { return met ? "met" : "MISSED"; }

// One row of the table: the figure of each program, the shell's over the
// comparison program's as the ratio.
void Row(const char* name, const std::vector<Summary>& all, double Summary::*field, const char* format) {
  // The format must take exactly one double. The number is first written into a cell and then set
  // right-aligned in 12 columns, so each row can choose its own decimals and the columns still
  // line up.
  std::printf("%-34s", name);
  for (const Summary& s : all) {
    char cell[32];
    std::snprintf(cell, sizeof cell, format, s.*field);
    std::printf(" %12s", cell);
  }
  // The ratio is entry 0 over entry 1, so 12 against 48 prints 0.25; an earlier build gets a
  // column but no ratio. A zero for the comparison program prints 0.00 instead of dividing by it.
  const double peer = all[1].*field;
  std::printf(" %8.2f\n", peer > 0 ? all[0].*field / peer : 0.0);
}

// Relies on the order main gives the runs: TAVPICK first, dialog second, and the earlier build
// third when there is one.
void Report(const Options& o, const std::vector<Runs>& runs) {
  // The clock is redrawn every 9 timer ticks of 1/18.2 s: about 2 wake-ups a second.
  constexpr double kClockWakeups = 18.2 / 9;
  // Raises the limit from about 2.02 to about 2.22 wake-ups a second, so a slight excess over the
  // clock's own rate still passes.
  constexpr double kWakeupSlack = 1.1;
  constexpr double kMoveBytesGoal = 110;
  constexpr double kFrameBytesGoal = 3000;
  constexpr double kLeaveBytesGoal = 100;
  std::vector<Summary> all;
  for (const Runs& r : runs) all.push_back(Summarise(r));
  const Summary& t = all[0];
  const Summary& d = all[1];
  // Both sides are in milliseconds, so this is a fraction of one core: 5 ms over 10 s is 0.0005,
  // printed below as 0.050%. The goal of 0.001 allows just under 10 ms in that time.
  const double idle_cpu_share = t.idle_cpu_ms / (o.idle_seconds * 1000);
  std::printf("\nMedians of %d rounds (idle stretch %.0f s each)\n\n", o.rounds, o.idle_seconds);
  std::printf("%-34s", "figure");
  for (const Runs& r : runs) std::printf(" %12s", r.subject->name.c_str());
  std::printf(" %8s\n", "ratio");
  Row("first frame, ms", all, &Summary::first_frame_ms, "%.1f");
  Row("clock drawn too, ms", all, &Summary::clock_ms, "%.1f");
  Row("first frame, bytes", all, &Summary::frame_bytes, "%.0f");
  Row("Down arrow, bytes", all, &Summary::move_bytes, "%.0f");
  Row("Down arrow to last byte, ms", all, &Summary::move_ms, "%.1f");
  Row("Up arrow back, bytes", all, &Summary::up_bytes, "%.0f");
  Row("leaving, bytes", all, &Summary::leave_bytes, "%.0f");
  Row("idle CPU, ms", all, &Summary::idle_cpu_ms, "%.0f");
  Row("idle wake-ups per second", all, &Summary::idle_wakeups, "%.2f");
  Row("idle output, bytes", all, &Summary::idle_bytes, "%.0f");
  Row("peak memory (VmHWM), KiB", all, &Summary::peak_kib, "%.0f");
  if (o.baud > 0) {
    char name[64];
    std::snprintf(name, sizeof name, "first frame at %d baud, ms", o.baud);
    Row(name, all, &Summary::slow_frame_ms, "%.0f");
    std::snprintf(name, sizeof name, "Down to last byte at %d baud, ms", o.baud);
    Row(name, all, &Summary::slow_move_ms, "%.0f");
  }

  const double frame_ratio = t.first_frame_ms / d.first_frame_ms;
  const double memory_ratio = t.peak_kib / d.peak_kib;
  // The goal holds for both directions, so the larger of the two medians is judged.
  const double move_bytes = t.move_bytes > t.up_bytes ? t.move_bytes : t.up_bytes;
  std::printf("\nGoals of TAVPICK\n");
  std::printf("  first frame <= 0.6 x dialog's time:  %.2f x          %s\n", frame_ratio, Verdict(frame_ratio <= 0.6));
  std::printf("  first frame <= %.0f bytes:           %.0f bytes      %s\n", kFrameBytesGoal, t.frame_bytes,
              Verdict(t.frame_bytes <= kFrameBytesGoal));
  std::printf("  Down and Up <= %.0f bytes each:       %.0f bytes       %s\n", kMoveBytesGoal, move_bytes,
              Verdict(move_bytes <= kMoveBytesGoal));
  std::printf("  leaving <= %.0f bytes:                %.0f bytes       %s\n", kLeaveBytesGoal, t.leave_bytes,
              Verdict(t.leave_bytes <= kLeaveBytesGoal));
  // Only --earlier adds a third entry. Meeting either bound is enough: 2 ms before allows 2.5 ms
  // now through the half millisecond, and 20 ms before allows 22 ms through the tenth. The two
  // bounds are equal at 5 ms.
  if (runs.size() > 2) {
    const Summary& e = all[2];
    // Within the rounds' spread: a tenth, or half a millisecond of scheduling.
    auto no_worse = [](double now, double before) { return now <= before * 1.1 || now <= before + 0.5; };
    std::printf("  first frame no slower than earlier:  %.1f ms (%.1f)  %s\n", t.first_frame_ms, e.first_frame_ms,
                Verdict(no_worse(t.first_frame_ms, e.first_frame_ms)));
    std::printf("  Down arrow no slower than earlier:   %.1f ms (%.1f)  %s\n", t.move_ms, e.move_ms,
                Verdict(no_worse(t.move_ms, e.move_ms)));
  }
  std::printf("  idle wake-ups <= the clock's, %.1f/s:   %.2f/s         %s\n", kClockWakeups * kWakeupSlack,
              t.idle_wakeups, Verdict(t.idle_wakeups <= kClockWakeups * kWakeupSlack));
  std::printf("  idle CPU < 0.1%%:                     %.3f%%         %s\n", idle_cpu_share * 100,
              Verdict(idle_cpu_share < 0.001));
  std::printf("  peak memory <= dialog's:             %.2f x          %s\n", memory_ratio, Verdict(memory_ratio <= 1.0));
}

}  // namespace

int main(int argc, char** argv) {
  const Options o = ParseOptions(argc, argv);
  std::vector<std::string> programs = {o.tavpick, o.dialog};
  if (!o.earlier.empty()) programs.push_back(o.earlier);
  // Checked before anything is set up, so that a mistyped path ends the run at once and not in the
  // middle of a round.
  for (const std::string& path : programs) {
    if (access(path.c_str(), X_OK) != 0) {
      std::fprintf(stderr, "bench_shell: %s is not an executable program\n", path.c_str());
      return 1;
    }
  }
  bench_shell::Installation install;
  std::string error;
  if (!install.create(&error)) {
    std::fprintf(stderr, "bench_shell: %s\n", error.c_str());
    return 1;
  }
  // The order matters, because Row and Report pick the programs by index. The list must also be
  // complete before the next loop takes the address of each element, as a later push_back could
  // move them and leave the pointers dangling.
  std::vector<Subject> subjects = {Shell("TAVPICK", o.tavpick, install), Dialog(o)};
  if (!o.earlier.empty()) subjects.push_back(Shell("earlier", o.earlier, install));
  std::vector<Runs> runs;
  for (const Subject& s : subjects) runs.push_back({&s, {}, {}});
  // Each round runs every program once before the next begins, so a slow change in the host's load
  // falls on all of them and not on one alone.
  for (int round = 1; round <= o.rounds; ++round) {
    for (Runs& r : runs) {
      const Subject& s = *r.subject;
      Figures f = bench_shell::Measure(s, o.idle_seconds, o.quiet_ms);
      // One failed measurement ends the whole benchmark without a report, so the medians are
      // always taken over the full number of rounds.
      if (!f.ok) {
        std::fprintf(stderr, "bench_shell: %s, round %d: %s\n", s.name.c_str(), round, f.problem.c_str());
        return 1;
      }
      // The sequence in brackets tells which form of the Down arrow was used: ESC O B in
      // application cursor mode, ESC [ B otherwise.
      std::printf("round %d %-8s first frame %6.1f ms (clock %6.1f) %5.0f bytes, Down (%s) %4.0f bytes %5.1f ms, Up %4.0f bytes, "
                  "leaving %5.0f bytes, idle %3.0f ms CPU %5.2f wake-ups/s, peak %6.0f KiB\n",
                  round, s.name.c_str(), f.first_frame_ms, f.clock_ms, f.frame_bytes, f.application_keys ? "ESC O B" : "ESC [ B",
                  f.move_bytes, f.move_ms, f.up_bytes, f.leave_bytes, f.idle_cpu_ms, f.idle_wakeups, f.peak_kib);
      // Shows the line at once even when stdout is a pipe or a file, which would otherwise hold it
      // back in its buffer.
      std::fflush(stdout);
      r.plain.push_back(f);
      if (o.baud == 0) continue;
      // Ten bits on the line carry one byte (start, eight data, stop), so 9600 baud becomes 960
      // bytes a second. No idle time is passed, and only the first frame and the Down arrow's time
      // are used from this run.
      Figures slow = bench_shell::MeasureOverLine(s, o.baud / 10, o.quiet_ms);
      if (!slow.ok) {
        std::fprintf(stderr, "bench_shell: %s at %d baud, round %d: %s\n", s.name.c_str(), o.baud, round,
                     slow.problem.c_str());
        return 1;
      }
      std::printf("round %d %-8s at %d baud: first frame %6.0f ms, Down to last byte %5.0f ms\n", round, s.name.c_str(),
                  o.baud, slow.first_frame_ms, slow.move_ms);
      std::fflush(stdout);
      r.slow.push_back(slow);
    }
  }
  // A missed goal shows only in the printed verdicts; the exit status is still 0.
  Report(o, runs);
  return 0;
}
